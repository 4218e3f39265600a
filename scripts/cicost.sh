#!/usr/bin/env bash
# What a cold `.ci/run` costs: a fresh clone of the committed tree, an empty compiler cache,
# the run under /usr/bin/time. Prints the processor minutes (user + system) that CI's budget
# counts and the wall time; the run's own output stays in the work folder it names.
#   bash scripts/cicost.sh            # TIRN_JOBS limits the parallel jobs, as in CI
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d /tmp/cicost.XXXXXX)"
git clone -q "$top" "$work/tirn"
# The tests read nothing from beside the clone, but CI lays shared/ there: keep the same shape.
[ -d "$top/../shared" ] && ln -s "$top/../shared" "$work/shared"
mkdir "$work/ccache"
start=$(date +%s)
status=0
(cd "$work/tirn" && CI=true CCACHE_DIR="$work/ccache" \
    /usr/bin/time -v -o "$work/time.txt" bash .ci/run >"$work/ci.log" 2>&1) || status=$?
end=$(date +%s)
user=$(awk -F': ' '/User time/ {print $2}' "$work/time.txt")
sys=$(awk -F': ' '/System time/ {print $2}' "$work/time.txt")
tail -n 3 "$work/ci.log"
# Each stage's build and test run, as scripts/test.sh reports them.
grep -E " (built|built and run|tests run): " "$work/ci.log" || true
awk -v u="$user" -v s="$sys" -v w="$((end - start))" -v n="$(nproc)" 'BEGIN {
    printf "cold .ci/run: %.1f processor-minutes (user %.1f, system %.1f), %.1f minutes wall on %d cores\n",
           (u + s) / 60, u / 60, s / 60, w / 60, n }'
echo "log: $work/ci.log"
exit "$status"
