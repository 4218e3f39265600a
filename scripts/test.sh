#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
# Extra arguments go to CMake (for example -DTIRN_SANITIZE=ON with TIRN_BUILD_DIR=build-asan).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh "$@"
cd "${TIRN_BUILD_DIR:-build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
