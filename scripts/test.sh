#!/usr/bin/env bash
# Builds everything and runs every test; prints CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# The test preset builds about three times faster than the optimised one (-O1, no debug info).
cmake --preset test >/dev/null
cmake --build --preset test -j "$(nproc)"
ctest --preset test -j "$(nproc)"
