#!/usr/bin/env bash
# Configures and builds into build/ (or $TIRN_BUILD_DIR) with $TIRN_JOBS jobs (default: every
# core); extra arguments go to CMake. $TIRN_TARGET builds one target instead of all.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${TIRN_BUILD_DIR:-build}"
# Clones in other folders share the compiler cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# clang, unless chosen otherwise: it reads the test programs' shared precompiled header
# lazily, which gcc cannot. The cache may take compiles that use it.
export CC="${CC:-clang}" CXX="${CXX:-clang++}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" --parallel "${TIRN_JOBS:-$(nproc)}" ${TIRN_TARGET:+--target "$TIRN_TARGET"}
