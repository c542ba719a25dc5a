#!/usr/bin/env bash
# Installs what is missing, configures and builds everything (programs, tests, benchmarks; below
# four cores no benchmarks, scripts/env.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$ROOT/scripts/setup.sh"
# KORVESSA_WERROR=ON (as .ci/run sets it) makes every compiler warning an error; unset, a build
# folder keeps what it was configured with (off by default).
if [[ ! -f "$BUILD_DIR/build.ninja" ]]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Check "-DKORVESSA_CHECK_DEBUG=$CHECK_DEBUG" "-DKORVESSA_COMPILER_HEAP_MB=$COMPILER_HEAP_MB" \
    "-DKORVESSA_BENCH=$BENCH" \
    ${KORVESSA_WERROR:+"-DKORVESSA_WERROR=$KORVESSA_WERROR"} "$@"
elif [[ -n "${KORVESSA_WERROR:-}" ]]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" "-DKORVESSA_WERROR=$KORVESSA_WERROR" >/dev/null
fi
cmake --build "$BUILD_DIR" ${KORVESSA_BUILD_TARGET:+--target $KORVESSA_BUILD_TARGET}
