#!/usr/bin/env bash
# Runs every fuzz target for a bounded time; any crash, hang or sanitizer
# report fails the run.
set -euo pipefail
build=$1
seconds=${2:-20}
targets=()
while IFS= read -r target; do
    targets+=("$target")
done < <(find "$build/fuzz" -maxdepth 1 -type f -executable -name '*_fuzz' | sort)
if [ ${#targets[@]} -eq 0 ]; then
    echo "no fuzz targets built"
    exit 0
fi
passed=0
failed=0
for target in "${targets[@]}"; do
    name=$(basename "$target")
    corpus="$build/fuzz/corpus-$name"
    mkdir -p "$corpus"
    seeds=()
    [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
    echo "fuzzing $name for ${seconds}s"
    if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz/$name-" \
        "$corpus" "${seeds[@]}" >"$build/fuzz/$name.log" 2>&1; then
        passed=$((passed + 1))
        grep -E '^#[0-9]+.*DONE' "$build/fuzz/$name.log" | tail -n 1 \
            | awk -v name="$name" '{ sub("#", "", $1); print "  " name ": " $1 " inputs run, coverage " $4 " edges, corpus " $8 }'
    else
        failed=$((failed + 1))
        tail -n 60 "$build/fuzz/$name.log"
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
