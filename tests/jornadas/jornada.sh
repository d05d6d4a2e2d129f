#!/usr/bin/env bash
# A player's journey on the real stand-alone app:
#     jornada.sh <app> <sample pedals folder> <output folder> <journey number> \
#                <the window closer, zirvano_fechar_janela>
# starts the app in a temporary HOME with the sample pedals installed, on the
# screen of DISPLAY (with a small window manager, as a desktop has, so that
# typing reaches the focused window), drives it with real X input events and
# checks what it leaves behind: preset files, the MIDI map file, the Trash,
# the app's saved settings. Screenshots of the window go to the output folder
# for a person to look at. Each journey starts from a fresh HOME and walks the
# steps it needs before its own.
set -euo pipefail

aqui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
app=$1 amostras=$2 saida=$3 numero=$4 fechar_janela=$5

source "$aqui/acoes.sh"

case "$numero" in
    1) jornada_inicio ;;
    2) jornada_montar ;;
    3) jornada_presets ;;
    4) jornada_excluir ;;
    5) jornada_pedal_aberto ;;
    6) jornada_midi ;;
    7) jornada_tap ;;
    8) jornada_tela_cheia_e_volta ;;
    9) jornada_sinais ;;
    10) jornada_mudo_depois_de_agora_nao ;;
    *) echo "no journey $numero" >&2; exit 2 ;;
esac
echo "journey $numero: passed (screenshots in $pasta_fotos)"
