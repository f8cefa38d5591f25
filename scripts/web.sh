#!/usr/bin/env bash
# Builds the game's web page into build/web/ and serves it, or plays it in a browser test.
#   scripts/web.sh            build, then serve it on http://127.0.0.1:8000/ (this machine only)
#   scripts/web.sh --lan      build, then serve it on every address of this machine, for a phone
#   scripts/web.sh --test     build, then play it in headless Chromium (tests/web) and end
# PORT=N serves on another port.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
}

mode=local
case "${1:-}" in
    "") ;;
    --lan) mode=lan ;;
    --test) mode=test ;;
    --help | -h) usage; exit 0 ;;
    *) echo "web.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
esac
if [ $# -gt 1 ]; then
    echo "web.sh: one option at most, not '$*'" >&2
    usage >&2
    exit 2
fi
port="${PORT:-8000}"

# Debian's packages for the build, and for the test its browser and Node.js; only when missing.
packages=(cmake emscripten nlohmann-json3-dev fonts-liberation)
if [ "$mode" = test ]; then
    packages+=(chromium)
    command -v npm >/dev/null || packages+=(nodejs npm)
fi
missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

# Debian's Emscripten finds its JavaScript optimiser's modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S src/app/web -B build/web-objects -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
cmake --build build/web-objects -j "$(nproc)"

if [ "$mode" = test ]; then
    # The browser test's one package, at the version its lock file pins.
    if [ ! -d tests/web/node_modules ] ||
        [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
        (cd tests/web && npm ci --no-audit --no-fund --loglevel=error && touch node_modules)
    fi
    exec node tests/web/play.test.mjs build/web build/web-test
fi

if [ "$mode" = lan ]; then
    echo "Open http://<this machine's address>:$port/ on the phone (same network); addresses:"
    hostname -I 2>/dev/null | tr ' ' '\n' | sed -n "/./s|.*|    http://&:$port/|p"
    bind=0.0.0.0
else
    echo "Open http://127.0.0.1:$port/ in a browser"
    bind=127.0.0.1
fi
exec python3 -m http.server "$port" --bind "$bind" --directory build/web
