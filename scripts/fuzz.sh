#!/usr/bin/env bash
# Fuzzes every target in fuzz/ for SECONDS each (default 600) from its seed corpus, JOBS targets
# at a time (-j, default 1), and prints per target the inputs run, their speed, the coverage
# reached, the inputs added, the peak memory and what was found. New inputs and findings stay in
# build/fuzz/fuzzing/<Name>/, never in the source tree. Exits 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/fuzz.sh [-j JOBS] [SECONDS]" >&2
    exit 2
}

parallel=1
while getopts "j:" option; do
    case "$option" in
        j) parallel="$OPTARG" ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -le 1 ] || usage
seconds="${1:-600}"
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage
[[ "$parallel" =~ ^[1-9][0-9]*$ ]] || usage

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target zandrel_fuzzers >/dev/null

work=build/fuzz/fuzzing

# Runs one target; a crash, leak or slow input ends its run, and what it was is in its log and
# its findings folder.
fuzz_target() {
    local name=$1 dir="$work/$1"
    rm -rf "$dir/findings"
    mkdir -p "$dir/corpus" "$dir/findings"
    "build/fuzz/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$dir/findings/" "$dir/corpus" "fuzz/corpus/$name" \
        >"$dir/log" 2>&1 || true
}

final_stat() {
    sed -n "s/^stat::$1: *//p" "$2" | tail -n 1
}

names=()
for source in fuzz/*_fuzz.cpp; do
    names+=("$(basename "$source" _fuzz.cpp)")
done

for name in "${names[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        wait -n || true
    done
    fuzz_target "$name" &
done
wait

found_any=0
printf '%-22s %12s %8s %6s %8s %6s %8s %9s\n' \
    target runs exec/s cov features new rss_mb findings
for name in "${names[@]}"; do
    log="$work/$name/log"
    runs=$(final_stat number_of_executed_units "$log")
    coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)
    findings=$(find "$work/$name/findings" -type f | wc -l)
    printf '%-22s %12s %8s %6s %8s %6s %8s %9s\n' "$name" "${runs:-?}" \
        "$(final_stat average_exec_per_sec "$log")" \
        "$(echo "$coverage" | awk '{print $2}')" "$(echo "$coverage" | awk '{print $4}')" \
        "$(final_stat new_units_added "$log")" "$(final_stat peak_rss_mb "$log")" "$findings"
    if [ "$findings" -gt 0 ] || [ -z "$runs" ]; then
        found_any=1
        echo "  see $log" >&2
    fi
done
exit "$found_any"
