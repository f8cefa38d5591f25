#!/usr/bin/env bash
# Remakes every sound and the music below assets/GameMain/ with the sound synthesiser.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build --preset default -j 4 --target zandrel-soundgen
build/default/tools/zandrel-soundgen assets
