#!/usr/bin/env bash
# Installs what is missing, builds the fuzz targets with clang (build-fuzz/, only what they
# need) and runs each for a few seconds, then builds and runs the whole test suite headless:
# its summary and the processor minutes of the run close the output.
# Extra arguments go to CMake (for example -DTIRN_SANITIZE=ON with TIRN_BUILD_DIR=build-asan);
# TIRN_FUZZ=0 leaves the fuzz targets out; TIRN_LABEL runs only the tests of one CTest label and
# TIRN_TARGET builds only one target (threadtests for the label threads); TIRN_EXCLUDE is a
# regular expression of tests left out; TIRN_TEST_JOBS runs that many tests at once (default:
# TIRN_JOBS, else every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Processor minutes (user + system) of the finished steps so far: the builds' share of a run
# shows in its output, the tests take the rest.
cpu() { awk -v hz="$(getconf CLK_TCK)" '{ printf "%.1f", ($16 + $17) / hz / 60 }' /proc/$$/stat; }
jobs="${TIRN_JOBS:-$(nproc)}"
if [ "${TIRN_FUZZ:-1}" != 0 ]; then
    dir="${TIRN_FUZZ_DIR:-build-fuzz}"
    (
        export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
        CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DTIRN_BUILD_TESTS=OFF \
            -DTIRN_BUILD_FUZZ=ON >/dev/null
        cmake --build "$dir" --target fuzzers --parallel "$jobs"
        cd "$dir"
        ctest -L fuzz --output-on-failure --parallel "$jobs"
    )
    echo "fuzz targets built and run: $(cpu) processor-minutes"
fi
before=$(cpu)
bash scripts/build.sh "$@"
echo "${TIRN_BUILD_DIR:-build} built: $(awk -v a="$before" -v b="$(cpu)" 'BEGIN { printf "%.1f", b - a }') processor-minutes"
cd "${TIRN_BUILD_DIR:-build}"
before=$(cpu)
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${TIRN_TEST_JOBS:-$jobs}" \
    --timeout 900 \
    ${TIRN_LABEL:+-L "$TIRN_LABEL"} ${TIRN_EXCLUDE:+-E "$TIRN_EXCLUDE"} || status=$?
echo "${TIRN_BUILD_DIR:-build} tests run: $(awk -v a="$before" -v b="$(cpu)" 'BEGIN { printf "%.1f", b - a }') processor-minutes"
exit "$status"
