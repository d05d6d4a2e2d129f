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
