#!/usr/bin/env bash
# Builds the game and plays it. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target zandrel
# No window yet: the autoplay finger plays the first levels headless.
if [ $# -eq 0 ]; then
    set -- play --headless --levels 3
fi
exec build/default/zandrel "$@"
