#!/usr/bin/env bash
# Configures and builds into build/ (or $TIRN_BUILD_DIR) with $TIRN_JOBS jobs (default: every
# core); extra arguments go to CMake. $TIRN_TARGET builds one target instead of all.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${TIRN_BUILD_DIR:-build}"
# Clones in other folders share the compiler cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" --parallel "${TIRN_JOBS:-$(nproc)}" ${TIRN_TARGET:+--target "$TIRN_TARGET"}
