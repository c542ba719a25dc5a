#!/usr/bin/env bash
# Builds the core and money tests with AddressSanitizer and UndefinedBehaviorSanitizer in their
# own folder (build-asan beside build) and runs them there; any report fails its test. The screen
# tests of the order-entry and split-check pages and the shared controls run in the everyday
# build only: a second full build of them would double the check's time.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
ASAN_BUILD_DIR="${KORVESSA_ASAN_BUILD_DIR:-$ROOT/build-asan}"
bash "$ROOT/scripts/setup.sh"
if [[ ! -f "$ASAN_BUILD_DIR/build.ninja" ]]; then
  cmake -S "$ROOT" -B "$ASAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Check -DKORVESSA_SANITIZE=ON \
    -DKORVESSA_BENCH=OFF -DKORVESSA_PROGRAMS=OFF "-DKORVESSA_SKIP_TEST_AREAS=ui;ui_order_entry;ui_split_check" "$@"
fi
cmake --build "$ASAN_BUILD_DIR"
export QT_QPA_PLATFORM=offscreen
cd "$ASAN_BUILD_DIR"
ctest --output-on-failure -j "$(nproc)"
