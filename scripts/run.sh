#!/usr/bin/env bash
# Builds and starts the counter POS (pass another program name to start another role:
# korvessa_kiosk, korvessa_tablet, korvessa_handpos). With no display, it runs under Xvfb.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
PROGRAM="${1:-korvessa_pos}"
KORVESSA_BUILD_TARGET="$PROGRAM" bash "$ROOT/scripts/build.sh"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  # The kiosk is laid out 1080 x 1920: on a shorter screen its cart bar lies below the edge.
  SCREEN="2048x1536"
  [[ "$PROGRAM" == korvessa_kiosk ]] && SCREEN="1080x1920"
  exec xvfb-run -a -s "-screen 0 ${SCREEN}x24" "$BUILD_DIR/src/$PROGRAM" "${@:2}"
fi
exec "$BUILD_DIR/src/$PROGRAM" "${@:2}"
