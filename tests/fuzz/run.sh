#!/usr/bin/env bash
# Runs one fuzz target for a number of seconds over its seeds (and any inputs kept from earlier
# faults, which lie among them). New inputs and crash files go below the work folder, never
# into the source tree.
#
#   run.sh FUZZER SEEDS WORK SECONDS [libFuzzer options...]
set -euo pipefail
seconds=$4
mkdir -p "$3/corpus" "$3/artifacts"
# Absolute: a target may change its working folder.
fuzzer=$(realpath "$1") seeds=$(realpath "$2") work=$(realpath "$3")
shift 4
export LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Two minutes per input: a run at low priority on a busy machine can wait long for a core,
# and that is not a hang.
exec "$fuzzer" "$work/corpus" "$seeds" -max_total_time="$seconds" -timeout=120 \
    -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$@"
