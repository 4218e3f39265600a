#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ (or $TIRN_FUZZ_DIR) and runs them.
#
#   scripts/fuzz.sh [TARGET...|all] [SECONDS]
#
# Each TARGET is one of the folders of tests/fuzz/corpus (default: all of them), run one after
# another or FUZZ_JOBS at a time; SECONDS defaults to 1800. Each target's log, the inputs it found
# and any crash file stay in build-fuzz/fuzz/work/TARGET; the table at the end gives the
# executions and the coverage of every run. Extra libFuzzer options go in FUZZ_OPTIONS.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${TIRN_FUZZ_DIR:-build-fuzz}"
seconds=1800
names=()
for arg in "$@"; do
    if [[ $arg =~ ^[0-9]+$ ]]; then seconds=$arg; else names+=("$arg"); fi
done
jobs="${FUZZ_JOBS:-1}"

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DTIRN_BUILD_TESTS=OFF -DTIRN_BUILD_FUZZ=ON \
    >/dev/null
cmake --build "$dir" --target fuzzers --parallel "${TIRN_BUILD_JOBS:-$(nproc)}"

if [ ${#names[@]} -eq 0 ] || [ "${names[0]}" = all ]; then
    mapfile -t targets < <(ls tests/fuzz/corpus)
else
    for name in "${names[@]}"; do
        [ -d "tests/fuzz/corpus/$name" ] || { echo "No fuzz target $name" >&2; exit 2; }
    done
    targets=("${names[@]}")
fi

run_one() {
    local target=$1 work="$dir/fuzz/work/$1"
    mkdir -p "$work"
    # shellcheck disable=SC2086
    if bash tests/fuzz/run.sh "$dir/fuzz/bin/fuzz_$target" "tests/fuzz/corpus/$target" "$work" \
        "$seconds" ${FUZZ_OPTIONS:-} >"$work/fuzz.log" 2>&1; then
        echo passed >"$work/result"
    else
        echo FAILED >"$work/result"
    fi
}

for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    echo "Fuzzing $target for $seconds s"
    run_one "$target" &
done
wait

failed=0
printf '%-14s %8s %14s %8s  %s\n' target seconds executions cov result
for target in "${targets[@]}"; do
    work="$dir/fuzz/work/$target"
    done_line=$(grep -E '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE|INITED)' "$work/fuzz.log" | tail -1 || true)
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log" | tail -1)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
    result=$(cat "$work/result")
    printf '%-14s %8s %14s %8s  %s\n' "$target" "$seconds" "${execs:-?}" "${cov:-?}" "$result"
    if [ "$result" != passed ]; then
        failed=1
        ls -d "$work"/artifacts/* 2>/dev/null | sed "s/^/    crash file: /" || true
    fi
done
exit "$failed"
