#!/usr/bin/env bash
# Builds the game and plays it. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target zandrel
if [ $# -gt 0 ]; then
    exec build/default/zandrel "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/default/zandrel
fi
# No display: the autoplay finger plays the first levels headless, then a picture of play is
# taken from a fresh record, so the saved game is left as those levels made it.
build/default/zandrel play --headless --levels 3
shot="$PWD/build/default/screenshot.png"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
build/default/zandrel play --headless --data-dir "$scratch" --screenshot "$shot" --at 8 >/dev/null
echo "A picture of the game 8 s in: $shot"
