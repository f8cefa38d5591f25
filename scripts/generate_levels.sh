#!/usr/bin/env bash
# Regenerates every level scene from its description, then checks them all.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target zandrel-levelgen zandrel-levelcheck

scenes=()
for description in assets/GameMain/Levels/Level*.json; do
    name="$(basename "$description" .json)"
    scene="assets/GameMain/Scenes/$name.scene"
    build/default/tools/zandrel-levelgen "$description" "$scene"
    scenes+=("$scene")
done
build/default/tools/zandrel-levelcheck "${scenes[@]}"
