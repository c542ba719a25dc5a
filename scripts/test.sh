#!/usr/bin/env bash
# Builds and runs the whole test suite headless; exits non-zero on any failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$ROOT/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
# Most tests wait on a fake server, a signal or a timer rather than compute: below four cores
# three run per core (2.3 times faster on two, bench/README.md); on more, one per core.
JOBS="$CORES"
if (( CORES < 4 )); then JOBS=$((3 * CORES)); fi
ctest --output-on-failure -j "$JOBS" --timeout 300
