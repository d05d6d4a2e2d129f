# Shared by scripts/run and scripts/test. Sourced, not run.
set -euo pipefail

ZIRVANO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs the Debian packages of scripts/debian-packages.txt that are missing.
# Installing needs root: through sudo for another user; without sudo it
# prints the command to run as root and stops.
instalar_pacotes() {
    local faltam=()
    local p
    while read -r p; do
        [[ -z "$p" || "$p" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
    done < "$ZIRVANO_ROOT/scripts/debian-packages.txt"

    if ((${#faltam[@]} == 0)); then
        echo "all installed"
        return 0
    fi

    echo "missing: ${faltam[*]}"
    local sudo=""
    if [[ $(id -u) -ne 0 ]]; then
        if ! command -v sudo > /dev/null; then
            echo
            echo "Installing them needs root, and sudo is not installed. Run this as root"
            echo "(for example in a root shell opened with su -), then run scripts/$(basename "$0") again:"
            echo
            echo "    apt-get update && apt-get install -y --no-install-recommends ${faltam[*]}"
            echo
            exit 1
        fi
        sudo="sudo"
        echo "installing them as root through sudo"
    fi
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${faltam[@]}"
}

# configurar <build folder> <build type> [cmake options...]
configurar() {
    local pasta=$1 tipo=$2
    shift 2
    cmake -S "$ZIRVANO_ROOT" -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE="$tipo" "$@"
}

nucleos() { nproc 2>/dev/null || echo 2; }

# Headings in bold, and the line that says where a run stopped in red, only
# on a terminal: a log file gets plain text.
if [[ -t 1 ]]; then _realce=$'\e[1m' _fim_realce=$'\e[0m'; else _realce="" _fim_realce=""; fi
if [[ -t 2 ]]; then _alerta=$'\e[1;31m' _fim_alerta=$'\e[0m'; else _alerta="" _fim_alerta=""; fi

# The stages of a run. A script names all of them first, in order:
#     etapas "Debian packages" "Debug build" ...
# then starts each one with `etapa <name> [detail]`, which prints its heading.
# When the script stops before the end (a failed command under set -e, a
# call to exit with an error, Ctrl+C), it says at which stage it stopped and
# which stages did not run.
_etapas=()
_etapa_atual=-1

etapas() {
    _etapas=("$@")
    _etapa_atual=-1
    trap '_ao_sair $?' EXIT
    # Interrupted, the shell would die of the signal without running the
    # exit trap: exit instead, with the status the signal gives.
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

etapa() {
    local nome=$1 detalhe=${2:-} i
    for ((i = _etapa_atual + 1; i < ${#_etapas[@]}; i++)); do
        [[ "${_etapas[i]}" == "$nome" ]] && break
    done
    _etapa_atual=$i
    printf '\n%s== %s%s%s\n' "$_realce" "$nome" "${detalhe:+ ($detalhe)}" "$_fim_realce"
}

_ao_sair() {
    local status=$1
    ((status != 0 && _etapa_atual >= 0)) || return 0
    local resto=("${_etapas[@]:_etapa_atual + 1}") lista
    if ((${#resto[@]})); then
        printf -v lista '%s, ' "${resto[@]}"
        lista=${lista%, }
    else
        lista="nothing"
    fi
    printf '\n%sstopped at %s; not run: %s%s\n' "$_alerta" "${_etapas[_etapa_atual]}" "$lista" "$_fim_alerta" >&2
}

# The invisible screen of a program run without one (no DISPLAY: a server,
# CI, a text console): a virtual X server, started by xvfb-run for the app.
opcoes_tela="-screen 0 1920x1080x24"
tela_virtual=(xvfb-run -a -s "$opcoes_tela")

# The tests' invisible screens without shared-memory images, for the thread
# sanitizer: it does not follow System V shared memory, and a window's image
# attached where a finished thread's memory lay keeps that thread's history,
# so the next paint reads as a race with it. Drawing then goes through the X
# connection instead.
opcoes_tela_sem_shm="$opcoes_tela -extension MIT-SHM"

# rodar_ctest <build folder> [server options]: runs the build's tests (each
# test's time limit is set by the build). Tests that need a display (names
# containing "Janela", the journeys among them, and the picture program,
# which then renders its window states too) skip themselves without one.
# On the user's screen they run one at a time: menus close and focus moves
# when another program's window shows up, and the journeys' keys and drags
# went astray after other tests' grabs. Without a screen each of them gets an
# invisible screen of its own (scripts/tela-propria, with these server
# options), and they run as many at a time as the others.
rodar_ctest() {
    local pasta=$1 opcoes=${2:-$opcoes_tela} janela="Janela|^Imagens\\." jornada="Jornada"
    _ctest "$pasta" --parallel "$(nucleos)" -E "$janela"
    if [[ -z "${DISPLAY:-}" ]]; then
        ZIRVANO_TELA_PROPRIA="$opcoes" _ctest "$pasta" --parallel "$(nucleos)" -R "$janela"
        return
    fi
    _ctest "$pasta" -R "$janela" -E "$jornada"
    _ctest "$pasta" -R "$jornada"
}

# _ctest <build folder> <ctest options...>: one ctest run.
_ctest() {
    local pasta=$1
    shift
    (cd "$pasta" && ctest --output-on-failure "$@")
}

# rodar_fuzz <fuzz build folder> <seconds>: runs every fuzz program on its
# seeds (tests/fuzz/corpus/<name>) for that long, one after the other. New
# inputs go to a scratch corpus in the build folder, never among the seeds.
# A crash, leak, hang or undefined behaviour fails the run and leaves the
# input that caused it in <build>/fuzz-artefatos/<name>/.
rodar_fuzz() {
    local pasta=$1 segundos=$2 fonte nome corpus artefatos log
    for fonte in "$ZIRVANO_ROOT"/tests/fuzz/Fuzz*.cpp; do
        nome=$(basename "$fonte" .cpp)
        corpus="$pasta/fuzz-corpus/$nome"
        artefatos="$pasta/fuzz-artefatos/$nome"
        log="$pasta/fuzz-$nome.log"
        rm -rf "$corpus" "$artefatos"
        mkdir -p "$corpus" "$artefatos"
        echo "-- $nome"
        if ! "$pasta/tests/fuzz/$nome" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 \
                -print_final_stats=1 -artifact_prefix="$artefatos/" \
                "$corpus" "$ZIRVANO_ROOT/tests/fuzz/corpus/$nome" > "$log" 2>&1; then
            tail -n 80 "$log"
            echo "FAILED: fuzz program $nome (log $log; input in $artefatos)" >&2
            return 1
        fi
        grep -E '^stat::number_of_executed_units|^Done' "$log" || true
    done
}
