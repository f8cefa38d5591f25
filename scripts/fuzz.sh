#!/usr/bin/env bash
# Fuzzes every target in fuzz/ for SECONDS each (default 600), one after the other, from its seed
# corpus, and prints per target the inputs run, the coverage reached and what was found. New
# inputs and findings stay in build/fuzz/fuzzing/<Name>/, never in the source tree. Exits 1 when
# any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-600}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [SECONDS]" >&2
    exit 2
fi

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target zandrel_fuzzers >/dev/null

work=build/fuzz/fuzzing
found_any=0
printf '%-22s %12s %8s %8s %9s\n' target runs cov features findings
for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    dir="$work/$name"
    rm -rf "$dir/findings"
    mkdir -p "$dir/corpus" "$dir/findings"
    # A crash, leak or slow input ends the run; what it was is in the log and the findings.
    "build/fuzz/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$dir/findings/" "$dir/corpus" "fuzz/corpus/$name" \
        >"$dir/log" 2>&1 || true
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n 1)
    coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$dir/log" | tail -n 1 || true)
    findings=$(find "$dir/findings" -type f | wc -l)
    printf '%-22s %12s %8s %8s %9s\n' "$name" "${runs:-?}" \
        "$(echo "$coverage" | awk '{print $2}')" "$(echo "$coverage" | awk '{print $4}')" \
        "$findings"
    if [ "$findings" -gt 0 ] || [ -z "$runs" ]; then
        found_any=1
        echo "  see $dir/log" >&2
    fi
done
exit "$found_any"
