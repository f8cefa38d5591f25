#!/usr/bin/env bash
# Builds everything and runs every test; prints CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# The test preset (-O1, no debug info, sixteen files to a unity batch) builds quickest.
cmake --preset test >/dev/null
cmake --build --preset test -j "$(nproc)"
ctest --preset test -j "$(nproc)"

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer; any report fails
# its test (the preset sets the sanitizers' exit code, which no test expects of the program).
# There the suite runs as eight shards, so a report names its shard and the case before it.
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan -j "$(nproc)"

# The fuzz preset's libFuzzer binaries alone (clang, sanitizers), each run briefly from its seeds.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target zandrel_fuzzers
ctest --preset fuzz -L fuzz -j "$(nproc)"

# The web page (Emscripten) played in headless Chromium with touch events; prints its frame times.
scripts/web.sh --test
