#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless, then builds the fuzz
# targets with clang (build-fuzz/, only what they need) and runs each for a few seconds.
# Extra arguments go to CMake (for example -DTIRN_SANITIZE=ON with TIRN_BUILD_DIR=build-asan);
# TIRN_FUZZ=0 leaves the fuzz targets out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh "$@"
(
    cd "${TIRN_BUILD_DIR:-build}"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${TIRN_JOBS:-$(nproc)}" --timeout 600
)
if [ "${TIRN_FUZZ:-1}" != 0 ]; then
    dir="${TIRN_FUZZ_DIR:-build-fuzz}"
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DTIRN_BUILD_TESTS=OFF -DTIRN_BUILD_FUZZ=ON \
        >/dev/null
    cmake --build "$dir" --target fuzzers --parallel "$(nproc)"
    cd "$dir"
    ctest -L fuzz --output-on-failure --parallel "$(nproc)"
fi
