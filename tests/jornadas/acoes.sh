# The journeys and what they do with the app: sourced by jornada.sh, which
# sets app, amostras, saida and numero.

# The catalogue's order of the sample pedals (by their sheets' order, then
# name), then the amplifiers: the order in which the drawer lists them.
pedais_amostra=(nivel drive eco divisor-ab juncao-ab)
amps_amostra=(amp-limpo amp-saturado)
declare -A bundle_de=([nivel]=Nivel [drive]=Drive [eco]=Eco [divisor-ab]=Divisor [juncao-ab]=Juncao
                      [amp-limpo]=AmpLimpo [amp-saturado]=AmpSaturado)

pasta_fotos="$saida/$numero"
casa=""
pid_app=""
pid_wm=""
janela=""
board=()           # the ids on the board, in chain order, as the journey left them

# ---------------------------------------------------------------- running

falhar() {
    echo "FAILED journey $numero: $*" >&2
    [[ -n "$janela" ]] && foto falha 2> /dev/null || true
    # The whole output beside the pictures.
    cp "$casa/app.log" "$pasta_fotos/" 2> /dev/null || true
    if [[ -f "$casa/app.log" ]]; then
        echo "--- the app's output (last lines):" >&2
        grep -v "BadAtom" "$casa/app.log" | tail -n 30 >&2
    fi
    exit 1
}

limpar() {
    # The app saves its settings on the way out of a SIGTERM: its HOME goes
    # once it has gone (or after a minute, by force).
    if [[ -n "$pid_app" ]] && kill "$pid_app" 2> /dev/null; then
        local fim=$((SECONDS + 60))
        while kill -0 "$pid_app" 2> /dev/null && ((SECONDS < fim)); do sleep 0.2; done
        kill -KILL "$pid_app" 2> /dev/null || true
        wait "$pid_app" 2> /dev/null || true
    fi
    [[ -n "$pid_wm" ]] && kill "$pid_wm" 2> /dev/null || true
    [[ -n "$casa" && -d "$casa" ]] && rm -rf "$casa"
    return 0
}

preparar() {
    if [[ -z "${DISPLAY:-}" ]]; then
        echo "skipped: no display (run under xvfb-run, or through scripts/test)"
        exit 77
    fi
    local t
    for t in xdotool xwd xwdtopnm pamdepth pnmtopng pamcut twm perl; do
        command -v "$t" > /dev/null || falhar "the tool '$t' is missing: install scripts/debian-packages.txt"
    done
    [[ -x "$app" ]] || falhar "no stand-alone app at $app"

    rm -rf "$pasta_fotos"
    mkdir -p "$pasta_fotos"
    casa=$(mktemp -d /tmp/zirvano-jornada.XXXXXX)
    trap limpar EXIT
    mkdir -p "$casa/.vst3"
    cp -R "$amostras"/*.vst3 "$casa/.vst3/"

    # What a desktop gives: a window manager, so that a window under the
    # pointer takes the keyboard. On a screen that has one already, this one
    # just leaves.
    # Its fonts are the X server's own "fixed": the virtual server has no
    # other, and without them it leaves at once. No frame around windows.
    local f
    {
        printf 'RandomPlacement\nNoTitle\nNoGrabServer\nBorderWidth 0\n'
        for f in TitleFont ResizeFont MenuFont IconFont IconManagerFont; do printf '%s "fixed"\n' "$f"; done
    } > "$casa/twmrc"
    twm -f "$casa/twmrc" > "$casa/wm.log" 2>&1 &
    pid_wm=$!
    sleep 0.5
    kill -0 "$pid_wm" 2> /dev/null || echo "note: no window manager of ours ($(tail -n 1 "$casa/wm.log"))"
}

# esperar <seconds> <what is expected> <command...>: polls the command until
# it succeeds; fails the journey with the expectation when it never does.
esperar() {
    local prazo=$1 esperado=$2
    shift 2
    local fim=$((SECONDS + prazo))
    until "$@" 2> /dev/null; do
        ((SECONDS < fim)) || falhar "waited ${prazo} s for: $esperado"
        sleep 0.2
    done
}

# esperar_apos_return <what> <test...>: waits for what a Return confirmed in
# a dialog (a save, a deletion) to reach the disk. The key is pressed once:
# a key that did not reach the dialog fails the journey, with its picture.
esperar_apos_return() {
    local esperado=$1
    shift
    esperar 60 "$esperado (Return pressed once in the dialog)" "$@"
}

# cor_em x y: the mean colour of the 7x7 square at x, y on the screen now.
cor_em() {
    captura "$casa/tela.pnm" && media_em "$1" "$2"
}

# diferentes "r g b" "r g b": whether two colours differ clearly.
diferentes() {
    awk -v a="$1" -v b="$2" 'BEGIN { split(a, x); split(b, y);
        d = 0; for (i = 1; i <= 3; i++) d += (x[i] > y[i] ? x[i] - y[i] : y[i] - x[i]); exit !(d > 30) }'
}

# cor_deixa x y <colour>: the colour at x, y is no longer <colour>;
# cor_volta x y <colour>: it is <colour> again.
cor_deixa() { local c; c=$(cor_em "$1" "$2") && diferentes "$c" "$3"; }
cor_volta() { local c; c=$(cor_em "$1" "$2") && ! diferentes "$c" "$3"; }

janela_visivel() {
    janela=$(xdotool search --onlyvisible --pid "$pid_app" --name '^Zirvano$' 2> /dev/null | head -n 1)
    [[ -n "$janela" ]]
}

# Reads the window's place: the editor lies inside the app's frame (its
# border and title bar), at the frame's bottom, centred.
geometria_janela() {
    local linha
    X=0 Y=0 WIDTH=0 HEIGHT=0
    while read -r linha; do
        case "$linha" in X=* | Y=* | WIDTH=* | HEIGHT=*) eval "$linha" ;; esac
    done < <(xdotool getwindowgeometry --shell "$janela")
    borda=$(((WIDTH - 1280) / 2))
    OX=$((X + borda))
    OY=$((Y + HEIGHT - 800 - borda))
}

iniciar_app() {
    : > "$casa/app.log"
    env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_MUSIC_DIR HOME="$casa" "$app" >> "$casa/app.log" 2>&1 &
    pid_app=$!
    esperar 60 "the app's window to show" janela_visivel
    geometria_janela
    # The pointer over the window gives it the keyboard (the window manager).
    mover_para 640 400
    sleep 1.5
}

app_rodando() { kill -0 "$pid_app" 2> /dev/null; }

# fechar_app: closes the app's window as the window manager does for its
# close button or Alt+F4 (the same request, sent straight to the window, not
# through a key binding of the window manager) and waits for it to end; fails
# unless it exits cleanly.
fechar_app() {
    "$fechar_janela" "$janela" || falhar "could not ask the window $janela to close"
    esperar_fim "the window manager's close request"
}

# esperar_fim <what asked>: waits for the app to end after that request;
# fails unless it exits cleanly.
esperar_fim() {
    local fim=$((SECONDS + 60))
    while app_rodando; do
        ((SECONDS < fim)) || falhar "the app did not exit within 60 s of $1"
        sleep 0.2
    done
    local status=0
    wait "$pid_app" || status=$?
    pid_app=""
    ((status == 0)) || falhar "the app exited with status $status (expected a clean exit, 0)"
    if grep -q -E "JUCE Assertion|AddressSanitizer|Segmentation" "$casa/app.log"; then
        falhar "the app's output shows a failure"
    fi
}

# captura <file.pnm>: the app's window as the screen shows it, read off the
# whole screen and cut to the window's place. X refuses to read the window
# itself (BadMatch) while any of it lies off the screen or it is being
# remapped, which a window placed low, grown by the editor or reshaped by a
# preset's live views can be at any moment. Read whole (-screen): left to
# itself the tool reads each window of another visual (the pedals' editors,
# the app's own) one by one, and one that goes meanwhile fails the whole
# picture with the same BadMatch; even so a picture is tried three times.
captura() {
    local vez
    for vez in 1 2 3; do
        _captura "$1" && [[ -s "$1" ]] && return 0
        sleep 0.3
    done
    return 1
}
_captura() {
    local linha X=0 Y=0 WIDTH=0 HEIGHT=0 largura altura
    while read -r linha; do
        case "$linha" in X=* | Y=* | WIDTH=* | HEIGHT=*) eval "$linha" ;; esac
    done < <(xdotool getwindowgeometry --shell "$janela")
    read -r largura altura < <(xdotool getdisplaygeometry)
    ((X < 0)) && X=0
    ((Y < 0)) && Y=0
    ((X + WIDTH > largura)) && WIDTH=$((largura - X))
    ((Y + HEIGHT > altura)) && HEIGHT=$((altura - Y))
    # The screen's image comes with 16-bit samples; the checks read 8-bit ones.
    xwd -root -screen -silent 2> /dev/null | xwdtopnm 2> /dev/null | pamdepth 255 2> /dev/null |
        pamcut -left "$X" -top "$Y" -width "$WIDTH" -height "$HEIGHT" > "$1" 2> /dev/null
}

# foto <name>: the window as a PNG in the output folder. A picture is for a
# person to look at: one the screen could not give is noted, not a failure.
foto() {
    if captura "$casa/foto.pnm" && pnmtopng < "$casa/foto.pnm" > "$pasta_fotos/$1.png" 2> /dev/null; then
        return 0
    fi
    echo "note: no screenshot '$1' (the screen could not be read)"
}

# --------------------------------------------------------------- the mouse

# esperar_quieto: waits until the window shows the same picture twice, half
# a second apart: what the last step started (a pedal sliding into place,
# the drawer closing up behind a pedal taken from it, a pedal's editor
# coming up) has ended, so the places the next step computes are where the
# app draws them. On a busy machine that can take seconds.
esperar_quieto() {
    local fim=$((SECONDS + 60)) antes="" agora
    while ((SECONDS < fim)); do
        agora=$(captura "$casa/quieto.pnm" && md5sum < "$casa/quieto.pnm") || agora=""
        [[ -n "$agora" && "$agora" == "$antes" ]] && return 0
        antes=$agora
        sleep 0.5
    done
    echo "note: the window never stood still for half a second within 60 s"
}

# In editor coordinates.
# mover_para x y: the pointer to x, y of the editor (mover_tela: of the
# screen), once it is there.
# (xdotool's --sync waits for the pointer to move: 15 s when it lies
# there already.)
mover_para() { mover_tela $((OX + $1)) $((OY + $2)); }
mover_tela() {
    xdotool mousemove "$1" "$2"
    esperar 10 "the pointer at $1, $2" ponteiro_em "$1" "$2"
}
ponteiro_em() { [[ "$(xdotool getmouselocation --shell | head -n 2 | tr '\n' ' ')" == "X=$1 Y=$2 " ]]; }
clicar() { mover_para "$1" "$2"; xdotool click 1; sleep 0.6; }
duplo_clique() { esperar_quieto; mover_para "$1" "$2"; xdotool click --repeat 2 --delay 90 1; sleep 1.2; }

# arrastar x1 y1 x2 y2: presses, moves in steps (as a hand does) and lets go.
arrastar() {
    local x1=$1 y1=$2 x2=$3 y2=$4 i passos=14
    esperar_quieto
    mover_para "$x1" "$y1"
    xdotool mousedown 1
    for ((i = 1; i <= passos; i++)); do
        mover_para $((x1 + (x2 - x1) * i / passos)) $((y1 + (y2 - y1) * i / passos))
        sleep 0.04
    done
    sleep 0.3
    xdotool mouseup 1
    # The pedals slide into place; a pedal dropped on the board loads and
    # shows its own editor, which can keep a loaded machine busy for a while.
    sleep 3
}

tecla() { xdotool key --clearmodifiers "$@"; sleep 0.6; }
digitar() { xdotool type --delay 40 "$1"; sleep 0.3; }

# --------------------------------------------------------------- geometry

aspecto() {
    local f="$casa/.vst3/${bundle_de[$1]}.vst3/Contents/Resources/pedalboard/foto.png"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    od -An -tu1 -j16 -N8 "$f" | awk '{ printf "%.6f", ($1*16777216+$2*65536+$3*256+$4) / ($5*16777216+$6*65536+$7*256+$8) }'
}

no_board() { local i; for i in "${board[@]}"; do [[ "$i" == "$1" ]] && return 0; done; return 1; }

# The drawer: the pedals not on the board, then every amplifier.
itens_gaveta() {
    local i
    for i in "${pedais_amostra[@]}"; do no_board "$i" || echo "$i"; done
    printf '%s\n' "${amps_amostra[@]}"
}

aspectos_de() { local i s=""; for i in "$@"; do s+="$(aspecto "$i") "; done; echo "$s"; }

# gaveta_em <id>: sets GX GY to the drawer entry's centre.
gaveta_em() {
    local ids k=0 linha
    mapfile -t ids < <(itens_gaveta)
    while read -r linha; do
        if [[ "${ids[k]}" == "$1" ]]; then
            read -r GX GY <<< "$linha"
            return 0
        fi
        k=$((k + 1))
    done < <(awk -f "$aqui/geometria.awk" -v pedido=gaveta -v aspectos="$(aspectos_de "${ids[@]}")")
    falhar "'$1' is not in the drawer"
}

# pedal_em <index>: sets PX PY PW PH (the pedal), PISX PISY (its
# footswitch), ALX ALY (its handle) for the board pedal at that index.
pedal_em() {
    local linha
    linha=$(awk -f "$aqui/geometria.awk" -v pedido=board -v aspectos="$(aspectos_de "${board[@]}")" | sed -n "$(($1 + 1))p")
    read -r PX PY PW PH PISX PISY ALX ALY <<< "$linha"
}

indice_de() { local i; for i in "${!board[@]}"; do [[ "${board[i]}" == "$1" ]] && echo "$i" && return; done; echo -1; }

# The header, from its layout at 1280 px: the preset bar from x 210, 448 wide.
BARRA_Y=27
ANTERIOR_X=223 PROXIMO_X=501 SALVAR_X=556 EXCLUIR_X=626
TAP_X=758 MIDI_X=835 ENTRADA_X=977
# The input warning's "Agora não", at the right of the 900-px banner.
AGORA_NAO_X=1036 AGORA_NAO_Y=85

# --------------------------------------------------------------- files

arquivo_preset() { echo "$casa/Music/Zirvano/Presets/$1.zirvano"; }
existe() { [[ -f "$1" ]]; }
nao_existe() { [[ ! -e "$1" ]]; }

# The board a preset file holds: "id:on" per pedal in order, then "amp=id".
board_do_arquivo() {
    tr '\r\n' '  ' < "$1" | { grep -o -E '<(Pedal|Amp)[^>]*>' || true; } | while read -r elem; do
        local id ligado
        id=$(sed -E 's/.* id="([^"]*)".*/\1/' <<< "$elem")
        ligado=$(sed -E -n 's/.* ligado="([^"]*)".*/\1/p' <<< "$elem")
        case "$elem" in
            "<Pedal"*) printf '%s:%s ' "$id" "$ligado" ;;
            *) printf 'amp=%s ' "$id" ;;
        esac
    done
}

# estado_do_pedal <preset file> <id>: the pedal's own state: the host's
# state block of the pedal (the framework's base-64 text of a binary XML
# block) holds the plug-in's own block, in the same form, inside it.
estado_do_pedal() {
    { tr '\r\n' '  ' < "$1" | grep -o -E "<Pedal [^>]*id=\"$2\"[^>]*>" | sed -E -n 's/.* estado="([^"]*)".*/\1/p'; } |
        perl -ne '
            sub decodificar {
                my ($n, $t) = split /\./, $_[0], 2; $t //= "";
                my $alf = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
                my ($acc, $bits, $out) = (0, 0, "");
                for my $c (split //, $t) {
                    $acc |= index($alf, $c) << $bits; $bits += 6;
                    while ($bits >= 8) { $out .= chr($acc & 255); $acc >>= 8; $bits -= 8; }
                }
                return substr($out, 0, $n);
            }
            sub xml { my $b = $_[0]; $b =~ s/^VC2!.{4}//s; $b =~ s/\0.*//s; return $b; }
            chomp; my $fora = xml(decodificar($_));
            if ($fora =~ m{<IComponent>([^<]*)</IComponent>}) { print xml(decodificar($1)); } else { print $fora; }'
}

# estado_do_app <settings file>: the board state the app saved (its
# "filterState" value, in the same form as a pedal's).
estado_do_app() {
    { grep -o 'name="filterState" val="[^"]*' "$1" || true; } | sed 's/.*val="//' |
        perl -ne '
            chomp; my ($n, $t) = split /\./, $_, 2; $t //= "";
            my $alf = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
            my ($acc, $bits, $out) = (0, 0, "");
            for my $c (split //, $t) {
                $acc |= index($alf, $c) << $bits; $bits += 6;
                while ($bits >= 8) { $out .= chr($acc & 255); $acc >>= 8; $bits -= 8; }
            }
            $out = substr($out, 8); $out =~ s/\0.*//s; print $out;'
}

# valor_param <state xml> <param id>: its normalised value.
valor_param() { { grep -o -E "<PARAM id=\"$2\" valor=\"[^\"]*\"" <<< "$1" || true; } | sed -E 's/.*valor="([^"]*)"/\1/'; }

# salvar_preset [name]: "Salvar", then the name typed over the one offered
# (or the one offered kept), then Return.
salvar_preset() {
    clicar $SALVAR_X $BARRA_Y
    if [[ $# -gt 0 ]]; then
        tecla ctrl+a
        digitar "$1"
    fi
    tecla Return
}

# ---------------------------------------------------------------- steps

# Two pedals and an amplifier dragged on, a third double-clicked, a
# reorder by dragging, one switched off: Nível, Drive (off), Eco; Amp Limpo.
montar_board() {
    gaveta_em drive
    arrastar "$GX" "$GY" 520 330
    board=(drive)
    foto 2-1-drive

    gaveta_em eco
    arrastar "$GX" "$GY" 860 330
    board=(drive eco)

    gaveta_em amp-limpo
    read -r AX AY < <(awk -f "$aqui/geometria.awk" -v pedido=amp0)
    arrastar "$GX" "$GY" "$AX" "$AY"

    gaveta_em nivel
    duplo_clique "$GX" "$GY"
    board=(drive eco nivel)
    foto 2-2-tres-pedais

    # Nível by its handle to the front of the chain.
    pedal_em 2
    arrastar "$ALX" "$ALY" 60 "$ALY"
    board=(nivel drive eco)

    pedal_em 1
    esperar_quieto
    clicar "$PISX" "$PISY"
    foto 2-3-drive-desligado
}

confere_board() {
    local arquivo=$1 esperado=$2 achado
    achado=$(board_do_arquivo "$arquivo")
    [[ "$achado" == "$esperado" ]] || falhar "$(basename "$arquivo") holds the board '$achado', expected '$esperado'"
}

# -------------------------------------------------------------- journeys

jornada_inicio() {
    preparar
    iniciar_app
    foto 1-inicio
    [[ $WIDTH -eq 1288 && $HEIGHT -eq 834 ]] ||
        falhar "window ${WIDTH}x${HEIGHT}, expected the 1280x800 editor in the app's frame (4-px border, 26-px title bar): 1288x834"

    # Every sample pedal and amplifier has its photo in the drawer: at each
    # entry's place the picture differs from the drawer's bare background.
    local id ids
    mapfile -t ids < <(itens_gaveta)
    [[ ${#ids[@]} -eq 7 ]] || falhar "expected 7 drawer entries"
    captura "$casa/tela.pnm"
    for id in "${ids[@]}"; do
        gaveta_em "$id"
        fundo=$(media_em $((1280 - 40)) "$GY")
        foto_entrada=$(media_em "$GX" $((GY - 20)))
        awk -v a="$fundo" -v b="$foto_entrada" 'BEGIN { split(a, x); split(b, y);
            d = 0; for (i = 1; i <= 3; i++) d += (x[i] > y[i] ? x[i] - y[i] : y[i] - x[i]); exit !(d > 30) }' ||
            falhar "no picture of '$id' at its drawer place ($GX, $GY): colour $foto_entrada, the drawer's background is $fundo"
    done
}

# media_em x y: the mean colour ("r g b") of the 7x7 square at x, y.
media_em() {
    pamcut -left $(($1 - 3 + borda)) -top $(($2 - 3 + HEIGHT - 800 - borda)) -width 7 -height 7 "$casa/tela.pnm" |
        pnmtoplainpnm | awk 'NR > 3 { for (i = 1; i <= NF; i++) { s[(n % 3)] += $i; n++ } }
            END { printf "%d %d %d", s[0] / (n / 3), s[1] / (n / 3), s[2] / (n / 3) }'
}

jornada_montar() {
    preparar
    iniciar_app
    montar_board
    salvar_preset
    esperar_apos_return "the preset file 'Meu board.zirvano'" existe "$(arquivo_preset "Meu board")"
    confere_board "$(arquivo_preset "Meu board")" "nivel:1 drive:0 eco:1 amp=amp-limpo "
}

# esperar_guarda: waits until the guard's question shows over the board (the
# slate of its box where the board shows the second pedal's name plate), so
# that the key pressed next goes to the question and not to the board. On a
# busy machine a question can take a while to open.
esperar_guarda() {
    local fim=$((SECONDS + 60)) cor
    while ((SECONDS < fim)); do
        if captura "$casa/tela.pnm"; then
            cor=$(media_em 420 440)
            awk -v c="$cor" 'BEGIN { split(c, x); exit !(x[1] < 70 && x[2] < 80 && x[3] < 90) }' && return 0
        fi
        sleep 0.3
    done
    falhar "the guard's question did not show within 60 s (colour at its box: $cor)"
}

jornada_presets() {
    preparar
    iniciar_app
    montar_board
    local a b
    a=$(arquivo_preset "Palco A") b=$(arquivo_preset "Palco B")
    salvar_preset "Palco A"
    esperar_apos_return "the preset 'Palco A' saved under the typed name" existe "$a"
    grep -q 'nome="Palco A"' "$a" || falhar "Palco A.zirvano does not name itself 'Palco A'"
    salvar_preset "Palco B"
    esperar_apos_return "the preset 'Palco B' saved" existe "$b"
    confere_board "$b" "nivel:1 drive:0 eco:1 amp=amp-limpo "

    # Saving as Palco A while Palco B is current asks before overwriting;
    # Escape answers "Cancelar": the question goes and Palco A stays.
    # (The question is smaller than the name dialog: at 581, 476, on the
    # board between the Drive and the Eco, the name dialog lies, the
    # question does not.)
    # Read once the board stands still: the live views come back after the
    # last dialog, and a busy machine paints them a while after.
    local livre fora
    esperar_quieto
    livre=$(cor_em 640 400) || falhar "the screen could not be read"
    fora=$(cor_em 581 476) || falhar "the screen could not be read"
    touch -d '2000-01-01' "$a"
    salvar_preset "Palco A"
    pergunta() { cor_deixa 640 400 "$livre" && cor_volta 581 476 "$fora"; }
    esperar 60 "the overwrite question over the board, the name dialog gone" pergunta
    foto 3-0-sobrescrever
    tecla Escape
    esperar 60 "Escape to dismiss the overwrite question" cor_volta 640 400 "$livre"
    [[ ! "$a" -nt "$b" && $(stat -c %Y "$a") -lt 1000000000 ]] || falhar "Escape on the overwrite question rewrote Palco A"

    # Eco off: the board differs from Palco B (the name shows the mark).
    pedal_em 2
    clicar "$PISX" "$PISY"
    sleep 1
    foto 3-1-marca-nao-salvo

    # The guard asks before the board is thrown away: Escape keeps it...
    clicar $ANTERIOR_X $BARRA_Y
    esperar_guarda
    foto 3-2-guarda
    tecla Escape
    # ...and "Trocar" (Return) loads Palco A, then "›" comes back to Palco B.
    clicar $ANTERIOR_X $BARRA_Y
    esperar_guarda
    tecla Return
    sleep 1
    foto 3-3-palco-a
    clicar $PROXIMO_X $BARRA_Y
    sleep 1
    foto 3-4-de-volta-ao-palco-b

    # The current preset is Palco B as saved (the switched-off Eco gone):
    # "Salvar" offers its name and rewrites it without a question.
    touch -d '2000-01-01' "$b"
    salvar_preset
    esperar_apos_return "'Salvar' to rewrite the current preset, Palco B" test "$b" -nt "$a"
    confere_board "$b" "nivel:1 drive:0 eco:1 amp=amp-limpo "
    confere_board "$a" "nivel:1 drive:0 eco:1 amp=amp-limpo "
}

jornada_excluir() {
    preparar
    iniciar_app
    montar_board
    salvar_preset "Palco A"
    local a
    a=$(arquivo_preset "Palco A")
    esperar_apos_return "the preset 'Palco A' saved" existe "$a"
    clicar $EXCLUIR_X $BARRA_Y
    foto 4-1-pergunta
    tecla Return
    esperar_apos_return "Palco A.zirvano to leave the preset folder" nao_existe "$a"
    foto 4-2-excluido
    local lixo="$casa/.local/share/Trash"
    esperar 10 "Palco A.zirvano in the Trash" existe "$lixo/files/Palco A.zirvano"
    local info="$lixo/info/Palco A.zirvano.trashinfo"
    existe "$info" || falhar "no trash information $info"
    grep -q '^\[Trash Info\]' "$info" || falhar "the trash information has no [Trash Info] group"
    grep -q -F "Path=$casa/Music/Zirvano/Presets/Palco%20A.zirvano" "$info" ||
        falhar "the trash information does not give the preset's path: $(cat "$info")"
    grep -q -E '^DeletionDate=[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}$' "$info" ||
        falhar "the trash information has no deletion date: $(cat "$info")"
}

jornada_tap() {
    preparar
    iniciar_app
    gaveta_em eco
    duplo_clique "$GX" "$GY"
    board=(eco)
    # Two taps 500 ms apart, in one run of the tool so nothing lies between.
    mover_para $TAP_X $BARRA_Y
    # (A click would wait 100 ms after itself: press and release instead.)
    xdotool mousedown 1 mouseup 1 sleep 0.5 mousedown 1 mouseup 1
    sleep 1
    foto 7-tap-120-bpm
    salvar_preset "Tap"
    local f
    f=$(arquivo_preset "Tap")
    esperar_apos_return "the preset 'Tap'" existe "$f"
    local estado tempo
    estado=$(estado_do_pedal "$f" eco)
    tempo=$(valor_param "$estado" tempo)
    [[ -n "$tempo" ]] || falhar "no 'tempo' parameter in the delay's saved state: $estado"
    # The delay's time runs from 1 to 10000 ms, linearly; its own is 375 ms.
    # The taps are read when the app handles them, so allow some jitter.
    local ms
    ms=$(awk -v t="$tempo" 'BEGIN { printf "%.1f", 1 + t * 9999 }')
    echo "the delay's time after two taps 500 ms apart: $ms ms"
    awk -v ms="$ms" 'BEGIN { exit !(ms > 470 && ms < 530) }' ||
        falhar "the delay's time is $ms ms, expected the tapped 500 ms (its own is 375 ms)"
}

# The opened-pedal window of a 214 x 321 editor: a 504 x 393 panel centred in
# the area under the chain strip, the editor 48 px below the panel's top.
EDITOR_GRANDE_X=533 EDITOR_GRANDE_Y=310
# In that editor (two knobs side by side at the top), the second knob's
# centre, and the window's back button.
KNOB_X=$((EDITOR_GRANDE_X + 154)) KNOB_Y=$((EDITOR_GRANDE_Y + 91))
VOLTAR_X=478 VOLTAR_Y=286

# The pop-up menu's own window (the search also lists other windows of the
# app: keep the one whose name is exactly "menu").
menu_visivel() {
    local w
    menu=""
    for w in $(xdotool search --onlyvisible --pid "$pid_app" --name '^menu$' 2> /dev/null); do
        [[ "$(xdotool getwindowname "$w" 2> /dev/null)" == menu ]] && menu=$w
    done
    [[ -n "$menu" ]]
}

# primeiro_do_menu: clicks the first entry of the pop-up menu on the screen
# (a window of its own, placed where it fits). Not before a quarter of a
# second has passed since it showed: the framework's menu takes a button let
# go sooner than that for the end of the click that opened it, and ignores it
# (a busy app, late to show the menu, met the journey's click that soon).
primeiro_do_menu() {
    esperar 10 "a pop-up menu" menu_visivel
    sleep 0.3
    local linha MX=0 MY=0 X Y
    while read -r linha; do
        case "$linha" in X=* | Y=*) eval "$linha" ;; esac
    done < <(xdotool getwindowgeometry --shell "$menu")
    mover_tela $((X + 60)) $((Y + 13))
    xdotool click 1
    sleep 1
}

# abrir_pelo_menu <index>: the pedal's "•••" menu, then its first entry,
# "Abrir grande".
abrir_pelo_menu() {
    pedal_em "$1"
    clicar $((PX + PW - 15)) $((PY + PH + 17))
    primeiro_do_menu
}

jornada_pedal_aberto() {
    preparar
    iniciar_app
    gaveta_em drive
    duplo_clique "$GX" "$GY"
    board=(drive)
    salvar_preset "Antes"
    local antes depois
    antes=$(arquivo_preset "Antes") depois=$(arquivo_preset "Depois")
    esperar_apos_return "the preset 'Antes'" existe "$antes"

    local fundo
    esperar_quieto
    fundo=$(cor_em $((1280 - 40)) 700) || falhar "the screen could not be read"
    abrir_pelo_menu 0
    # The pedal's own window inside takes a moment to show on a busy
    # machine; a drag before it went to the empty place beneath.
    sleep 2
    foto 5-1-aberto
    arrastar $KNOB_X $KNOB_Y $KNOB_X $((KNOB_Y - 70))
    foto 5-2-knob-girado

    # "Salvar" with the window open: the dialog lies over the pedal's own
    # editor, which hides while it is open. Escape closes the dialog, and a
    # second Escape the window (the keys are the editor's again).
    local sob_dialogo
    esperar_quieto
    sob_dialogo=$(cor_em $((EDITOR_GRANDE_X + 20)) 420) || falhar "the screen could not be read"
    clicar $SALVAR_X $BARRA_Y
    esperar 60 "the save dialog over the pedal's own editor" cor_deixa $((EDITOR_GRANDE_X + 20)) 420 "$sob_dialogo"
    foto 5-3-dialogo-sobre-o-pedal
    tecla Escape
    esperar 60 "Escape to close the save dialog (the pedal's editor back)" cor_volta $((EDITOR_GRANDE_X + 20)) 420 "$sob_dialogo"
    tecla Escape
    esperar 60 "a second Escape to close the pedal's window (the board no longer dimmed)" cor_volta $((1280 - 40)) 700 "$fundo"
    sleep 1
    foto 5-4-de-volta-ao-board

    salvar_preset "Depois"
    esperar_apos_return "the preset 'Depois'" existe "$depois"
    local v0 v1
    v0=$(valor_param "$(estado_do_pedal "$antes" drive)" drive)
    v1=$(valor_param "$(estado_do_pedal "$depois" drive)" drive)
    [[ -n "$v0" && -n "$v1" ]] || falhar "no 'drive' parameter in the Drive's saved state ('$v0', '$v1')"
    echo "the Drive's drive knob: $v0 before, $v1 after turning it in the opened window"
    awk -v a="$v0" -v b="$v1" 'BEGIN { exit !(b > a + 0.05) }' ||
        falhar "the Drive's drive knob went from $v0 to $v1, expected it turned up by the drag in its opened window"

    # The live view is back on the board with the new setting: the board's
    # own pedal editor (not the window's) answers a drag on the same knob.
    pedal_em 0
    local escala
    escala=$(awk -v w="$PW" 'BEGIN { printf "%.4f", w / 214 }')
    local kx ky
    kx=$(awk -v x="$PX" -v e="$escala" 'BEGIN { printf "%d", x + 154 * e }')
    ky=$(awk -v y="$PY" -v e="$escala" 'BEGIN { printf "%d", y + 91 * e }')
    arrastar "$kx" "$ky" "$kx" $((ky + 200))
    foto 5-5-knob-no-board

    # F11 right after, the pointer still over the pedal: full screen, and
    # F11 again back.
    tecla F11
    esperar 60 "F11 after a knob turn on the board to fill the screen" tela_cheia
    foto 5-6-tela-cheia
    tecla F11
    esperar 60 "F11 again to leave full screen" janela_normal
    # Dated back first, so that only the new save makes it newer than Antes.
    touch -d '2000-01-01' "$depois"
    salvar_preset "Depois"
    esperar_apos_return "'Depois' rewritten" test "$depois" -nt "$antes"
    local v2
    v2=$(valor_param "$(estado_do_pedal "$depois" drive)" drive)
    echo "after a drag down on the board's live view: $v2"
    awk -v a="$v1" -v b="$v2" 'BEGIN { exit !(b < a - 0.05) }' ||
        falhar "the board's live view did not take the knob back down ($v1 to $v2): is it back?"
}

tela_cheia() { geometria_janela; [[ "$WIDTH $HEIGHT" == "$(xdotool getdisplaygeometry)" ]]; }
janela_normal() { geometria_janela; [[ $WIDTH -eq 1288 && $HEIGHT -eq 834 ]]; }

midi_xml() { echo "$casa/Music/Zirvano/midi.xml"; }
tem_mapa() { grep -q "acao=\"$1\"" "$(midi_xml)"; }
sem_mapa() { ! tem_mapa "$1"; }

# The MIDI panel at 1280 x 800: the "tap" row (the list's third row, under
# the "BOARD" header) and its "Limpar" button at the row's right end.
LIMPAR_TAP_X=1010 LIMPAR_TAP_Y=417
AGORA_NAO_X=1036 AGORA_NAO_Y=85

# The learn banner (680 x 48 at x 300, y 61 with a 1280-px editor) has an
# amber outline: some pixel of its left edge is amber.
banner_amarelo() {
    captura "$casa/tela.pnm"
    pamcut -left $((299 + borda)) -top $((70 + HEIGHT - 800 - borda)) -width 4 -height 30 "$casa/tela.pnm" |
        pnmtoplainpnm | awk 'NR > 3 { for (i = 1; i <= NF; i++) v[n++] = $i }
            END { for (k = 0; k + 2 < n; k += 3) if (v[k] > 200 && v[k+1] > 140 && v[k+1] < 215 && v[k+2] < 110) exit 0; exit 1 }'
}

jornada_midi() {
    preparar
    mkdir -p "$casa/Music/Zirvano"
    cat > "$(midi_xml)" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<MidiZirvano pcTrocaPreset="1" canalPC="0">
  <Mapa acao="tap" tipo="1" canal="1" numero="64" seguir="0"/>
  <Mapa acao="bypass" tipo="1" canal="1" numero="65" seguir="0"/>
</MidiZirvano>
XML
    iniciar_app
    clicar $AGORA_NAO_X $AGORA_NAO_Y   # the input warning would lie under the learn banner

    # A learn started from the tap button's menu shows the banner; Escape
    # cancels it, and nothing is learned.
    mover_para $TAP_X $BARRA_Y
    xdotool click 3
    sleep 0.8
    foto 6-1-menu-do-tap
    tecla Down
    tecla Return
    sleep 0.8
    foto 6-2-aprendendo
    banner_amarelo || falhar "no learn banner (its amber outline at x 300, y 70 to 100) after 'MIDI: aprender o tap'"
    tecla Escape
    sleep 0.8
    foto 6-3-cancelado
    ! banner_amarelo || falhar "the learn banner is still shown after Escape"

    clicar $MIDI_X $BARRA_Y
    sleep 1
    foto 6-4-painel
    clicar $LIMPAR_TAP_X $LIMPAR_TAP_Y
    esperar 60 "the tap binding cleared from midi.xml" sem_mapa tap
    tem_mapa bypass || falhar "clearing the tap binding took the bypass binding too: $(cat "$(midi_xml)")"
    [[ $(grep -c '<Mapa ' "$(midi_xml)") -eq 1 ]] ||
        falhar "expected one binding left (bypass), the map is: $(cat "$(midi_xml)")"
    foto 6-5-limpo
    tecla Escape
}

# valor_do_app <state xml> <param id>: the value of one of the app's own
# parameters, in its own units.
valor_do_app() { { grep -o -E "<PARAM id=\"$2\" value=\"[^\"]*\"" <<< "$1" || true; } | sed -E 's/.*value="([^"]*)"/\1/'; }

# Ended by a signal, as Ctrl+C in its terminal, a desktop's logout or a
# closed terminal end it: a clean exit, and the settings file written with
# what the player had just changed (the input knob turned up with the mouse
# wheel). Each signal starts from no settings file at all.
jornada_sinais() {
    preparar
    local ajustes="$casa/.config/Zirvano.settings" sinal valor
    for sinal in INT TERM HUP; do
        rm -f "$ajustes"
        iniciar_app
        mover_para $ENTRADA_X $BARRA_Y
        xdotool click --repeat 3 --delay 150 4
        sleep 1
        foto "9-$sinal"
        kill -s "$sinal" "$pid_app"
        esperar_fim "SIG$sinal"
        existe "$ajustes" || falhar "after SIG$sinal the app left no saved settings at $ajustes"
        valor=$(valor_do_app "$(estado_do_app "$ajustes")" entrada)
        awk -v v="$valor" 'BEGIN { exit !(v != "" && v + 0 > 0) }' ||
            falhar "after SIG$sinal the saved input gain is '$valor', expected the knob's new value above 0 dB"
    done
}

# "Agora não" on the input warning, then the way back to sound: the app's
# audio settings (the window's "Options" button, its first entry) keep their
# "mute input" toggle; a click on it unmutes the input, and the app's saved
# settings say so.
jornada_mudo_depois_de_agora_nao() {
    preparar
    iniciar_app
    local ajustes="$casa/.config/Zirvano.settings"
    # The warning shows from the start (no sound card here, the input
    # muted); "Agora não" takes it away: the button's place changes colour.
    local antes depois
    captura "$casa/tela.pnm" || falhar "could not read the screen"
    antes=$(media_em $AGORA_NAO_X $AGORA_NAO_Y)
    foto 10-1-aviso
    clicar $AGORA_NAO_X $AGORA_NAO_Y
    captura "$casa/tela.pnm" || falhar "could not read the screen"
    depois=$(media_em $AGORA_NAO_X $AGORA_NAO_Y)
    awk -v a="$antes" -v b="$depois" 'BEGIN { split(a, x); split(b, y);
        d = 0; for (i = 1; i <= 3; i++) d += (x[i] > y[i] ? x[i] - y[i] : y[i] - x[i]); exit !(d > 30) }' ||
        falhar "'Agora não' did not take the input warning away (colour $antes, then $depois)"

    mover_tela $((X + 38)) $((Y + 14))
    xdotool click 1
    sleep 1
    primeiro_do_menu
    esperar 10 "the audio settings dialog" dialogo_ajustes
    local linha DX=0 DY=0 DW=0
    while read -r linha; do
        case "$linha" in X=*) DX=${linha#X=} ;; Y=*) DY=${linha#Y=} ;; WIDTH=*) DW=${linha#WIDTH=} ;; esac
    done < <(xdotool getwindowgeometry --shell "$dialogo")
    # The toggle's place in that dialog: from 35 % of its width, one row
    # high, half a row down.
    mover_tela $((DX + DW * 35 / 100 + 10)) $((DY + 24))
    xdotool click 1
    sleep 1
    foto 10-2-ajustes
    "$fechar_janela" "$dialogo" || falhar "could not ask the audio settings dialog to close"
    esperar 10 "the audio settings dialog to close" sem_dialogo_ajustes
    fechar_app
    grep -q '<VALUE name="shouldMuteInput" val="0"/>' "$ajustes" ||
        falhar "the input is still muted after its toggle in the audio settings: $(grep -o '<VALUE name="shouldMuteInput"[^>]*>' "$ajustes" || echo 'no such setting')"
}

# The app's audio settings dialog, a window of its own.
dialogo_ajustes() {
    dialogo=$(xdotool search --all --onlyvisible --pid "$pid_app" --name '^Audio/MIDI Settings$' 2> /dev/null | head -n 1)
    [[ -n "$dialogo" ]]
}
sem_dialogo_ajustes() { ! dialogo_ajustes; }

jornada_tela_cheia_e_volta() {
    preparar
    iniciar_app
    montar_board
    salvar_preset "Palco A"
    esperar_apos_return "the preset 'Palco A'" existe "$(arquivo_preset "Palco A")"
    confere_board "$(arquivo_preset "Palco A")" "nivel:1 drive:0 eco:1 amp=amp-limpo "
    local x0=$X y0=$Y

    # The keys reach the editor once the player has clicked in it (here on
    # the bare board above the pedals).
    clicar 500 160
    local tela
    tela=$(xdotool getdisplaygeometry)
    # The window changes size when the app has handled the key: on a busy
    # machine the debug build takes a while to lay out and paint the board
    # at the new size, so the size is waited for, not slept for.
    tamanho_eh() { geometria_janela && [[ "$WIDTH $HEIGHT" == "$1" ]]; }
    tecla F11
    esperar 60 "the window to fill the screen ($tela) after F11" tamanho_eh "$tela"
    foto 8-1-tela-cheia
    tecla F11
    esperar 60 "the window back to 1288x834 after F11 again" tamanho_eh "1288 834"
    foto 8-2-de-volta

    # Closed with the save dialog open over the MIDI panel: a clean exit,
    # and the presets as they were.
    local presets="$casa/Music/Zirvano/Presets" antes
    antes=$(cd "$presets" && md5sum -- *)
    clicar $MIDI_X $BARRA_Y
    sleep 1
    clicar $SALVAR_X $BARRA_Y
    sleep 1
    foto 8-3-dialogo-aberto
    fechar_app
    [[ "$(cd "$presets" && md5sum -- *)" == "$antes" ]] || falhar "closing the app with the save dialog open changed the presets"
    local ajustes="$casa/.config/Zirvano.settings"
    existe "$ajustes" || falhar "the app left no saved settings at $ajustes"

    # The second start: the app starts with an empty board and no current
    # preset; what the board held waits in the drawer (the stand-alone
    # shell's first restore), in the same place on the screen.
    iniciar_app
    foto 8-4-segundo-inicio
    [[ $X -eq $x0 && $Y -eq $y0 ]] || echo "note: the window came back at $X,$Y (it was at $x0,$y0)"
    salvar_preset
    local novo
    novo=$(arquivo_preset "Meu board")
    esperar_apos_return "'Salvar' after the second start to offer 'Meu board' (no current preset) and write it" existe "$novo"
    confere_board "$novo" ""

    # Closed again: the state the app keeps names every pedal and the
    # amplifier in the drawer.
    fechar_app
    local estado id
    estado=$(estado_do_app "$ajustes")
    for id in nivel drive eco amp-limpo; do
        grep -q -E "<Gaveta [^>]*id=\"$id\"" <<< "$estado" ||
            falhar "the app's saved state after the second start has no drawer entry for '$id': $(sed -E 's/estado="[^"]*"/estado=".."/g' <<< "$estado")"
    done
}
