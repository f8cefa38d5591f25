#!/usr/bin/env bash
# Redraws every UI sprite below assets/GameMain/UI/UISprites/ with the sprite tool.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build --preset default -j 4 --target zandrel-spritegen
build/default/tools/zandrel-spritegen assets
