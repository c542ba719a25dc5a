#!/usr/bin/env bash
# Builds the core and money tests with AddressSanitizer and UndefinedBehaviorSanitizer in their
# own folder (build-asan beside build) and runs them there; any report fails its test. The other
# tests run in the everyday build only, since a sanitized build of every test would double the
# check's time; `--all` builds and runs every test so, in build-asan-all.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
# The record kit and the store configuration, and where money is counted, moved or printed.
KEPT_AREAS="record_kit catalogue data_service orders order_service flows taking_order payments terminals receipts"
# Below four cores (a small CI machine, maybe with an empty compiler cache) the pass keeps to the
# record kit and the flows that move money, and instruments only their code (the record and its
# codecs, the flows: four units of the core's 95; the whole core's took 6 minutes there,
# bench/README.md). The rest is compiled by the everyday build's commands, so it comes from the
# compiler cache that build just filled. Every test still runs in the everyday build.
SMALL_MACHINE_AREAS="record_kit flows"
SMALL_MACHINE_CHECKED="models/record.cpp;models/record_codecs.cpp;services/flows"
OPTIMIZE="-O1"
CHECKED=""
# Instrumented test code stays optimised, as the tables of large texts need; a small machine's
# test code is the everyday build's, uninstrumented.
TEST_FLAGS="-O1 -g0"
if (( CORES < 4 )); then
  KEPT_AREAS="$SMALL_MACHINE_AREAS"
  CHECKED="$SMALL_MACHINE_CHECKED"
  # Instrumented -O1 compiles cost about twice -O0; these areas' tests run well within their time.
  OPTIMIZE="-O0"
  TEST_FLAGS="-O0 -g0"
fi
SKIPPED_AREAS="$(cd "$ROOT/tests" && for d in */; do d="${d%/}"; [[ " $KEPT_AREAS support data main " == *" $d "* ]] || echo "$d"; done | paste -sd ';')"
ASAN_BUILD_DIR="${KORVESSA_ASAN_BUILD_DIR:-$ROOT/build-asan}"
# The sanitizers run code several times slower: the readers' equivalence over a generated
# 5,000-item store takes half a minute or more beside the other tests.
SANITIZED_TIMEOUT=300
if [[ "${1:-}" == "--all" ]]; then
  shift
  SKIPPED_AREAS=""
  ASAN_BUILD_DIR="${KORVESSA_ASAN_BUILD_DIR:-$ROOT/build-asan-all}"
fi
bash "$ROOT/scripts/setup.sh"
if [[ ! -f "$ASAN_BUILD_DIR/build.ninja" ]]; then
  cmake -S "$ROOT" -B "$ASAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Check -DKORVESSA_SANITIZE=ON \
    -DKORVESSA_BENCH=OFF -DKORVESSA_PROGRAMS=OFF "-DKORVESSA_SKIP_TEST_AREAS=$SKIPPED_AREAS" \
    "-DKORVESSA_TEST_TIMEOUT=$SANITIZED_TIMEOUT" "-DKORVESSA_SANITIZE_OPTIMIZE=$OPTIMIZE" \
    "-DKORVESSA_SANITIZE_CORE=$CHECKED" "-DKORVESSA_CHECK_DEBUG=$CHECK_DEBUG" "-DKORVESSA_COMPILER_HEAP_MB=$COMPILER_HEAP_MB" \
    "-DKORVESSA_TEST_FLAGS=$TEST_FLAGS" ${KORVESSA_WERROR:+"-DKORVESSA_WERROR=$KORVESSA_WERROR"} "$@"
else
  cmake -S "$ROOT" -B "$ASAN_BUILD_DIR" "-DKORVESSA_SKIP_TEST_AREAS=$SKIPPED_AREAS" \
    "-DKORVESSA_SANITIZE_OPTIMIZE=$OPTIMIZE" "-DKORVESSA_SANITIZE_CORE=$CHECKED" \
    "-DKORVESSA_TEST_TIMEOUT=$SANITIZED_TIMEOUT" "$@" >/dev/null
fi
cmake --build "$ASAN_BUILD_DIR"
export QT_QPA_PLATFORM=offscreen
cd "$ASAN_BUILD_DIR"
ctest --output-on-failure -j "$CORES" --timeout 600
