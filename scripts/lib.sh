# Shared by scripts/run and scripts/test. Sourced, not run.
set -euo pipefail

ZIRVANO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs the Debian packages of scripts/debian-packages.txt that are missing.
instalar_pacotes() {
    local faltam=()
    local p
    while read -r p; do
        [[ -z "$p" || "$p" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
    done < "$ZIRVANO_ROOT/scripts/debian-packages.txt"
    if ((${#faltam[@]})); then
        echo "== installing: ${faltam[*]}"
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${faltam[@]}"
    fi
}

# configurar <build folder> <build type> [cmake options...]
configurar() {
    local pasta=$1 tipo=$2
    shift 2
    cmake -S "$ZIRVANO_ROOT" -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE="$tipo" "$@"
}

nucleos() { nproc 2>/dev/null || echo 2; }

# rodar_ctest <build folder> <timeout>: runs the build's tests. Tests that
# need a display (names containing "Janela", and the picture program, which
# then renders its window states too) run under a virtual X server when there
# is no display, one at a time (menus close and focus moves when another
# program's window shows up); they skip themselves when run without one.
rodar_ctest() {
    local pasta=$1 limite=$2 janela="Janela|^Imagens\\."
    if [[ -n "${DISPLAY:-}" ]]; then
        (cd "$pasta" && ctest --output-on-failure --parallel "$(nucleos)" --timeout "$limite")
    else
        (cd "$pasta" && ctest --output-on-failure --parallel "$(nucleos)" --timeout "$limite" -E "$janela")
        (cd "$pasta" && xvfb-run -a -s "-screen 0 1920x1080x24" \
            ctest --output-on-failure --timeout "$limite" -R "$janela")
    fi
}

# etapa <text>: a visible line between the stages of a long run.
etapa() { printf '\n== %s\n' "$*"; }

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
