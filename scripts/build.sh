#!/usr/bin/env bash
# Installs what is missing, configures and builds everything (programs, tests, benchmarks).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$ROOT/scripts/setup.sh"
if [[ ! -f "$BUILD_DIR/build.ninja" ]]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Check "-DKORVESSA_CHECK_DEBUG=$CHECK_DEBUG" "$@"
fi
cmake --build "$BUILD_DIR" ${KORVESSA_BUILD_TARGET:+--target $KORVESSA_BUILD_TARGET}
