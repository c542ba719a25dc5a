#!/usr/bin/env bash
# Runs every benchmark program once, as briefly as the library allows, and fails when one crashes
# or ends with a non-zero status. No figure is judged: this only proves each program runs to its end.
# Run after the everyday build (scripts/build.sh); KORVESSA_BENCH_JOBS programs run at a time.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
JOBS="${KORVESSA_BENCH_JOBS:-$(nproc)}"
LOGS="$BUILD_DIR/bench_smoke"
rm -rf "$LOGS"
mkdir -p "$LOGS"
export QT_QPA_PLATFORM=offscreen

programs=()
for src in "$ROOT"/bench/*.cpp; do
  name="bench_$(basename "$src" .cpp)"
  if [[ ! -x "$BUILD_DIR/bench/$name" ]]; then
    echo "bench smoke: $name is not built in $BUILD_DIR" >&2
    exit 1
  fi
  programs+=("$name")
done

# One program: its own home folder, a bound on its time, its output kept in $LOGS/<name>.log.
run_one() {
  local name="$1" home status
  home="$(mktemp -d)"
  set +e
  HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    timeout --signal=KILL 300 "$BUILD_DIR/bench/$name" --benchmark_min_time=0.01 --benchmark_repetitions=1 \
    >"$LOGS/$name.log" 2>&1
  status=$?
  set -e
  rm -rf "$home"
  echo "$status" >"$LOGS/$name.status"
}
export -f run_one
export BUILD_DIR LOGS

start=$SECONDS
printf '%s\n' "${programs[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one "$@"' _ {}

failed=0
for name in "${programs[@]}"; do
  status="$(cat "$LOGS/$name.status" 2>/dev/null || echo missing)"
  if [[ "$status" != 0 ]]; then
    failed=$((failed + 1))
    if [[ "$status" =~ ^[0-9]+$ && "$status" -gt 128 ]]; then
      echo "bench smoke: $name died of signal $((status - 128)); its output:" >&2
    else
      echo "bench smoke: $name ended with status $status; its output:" >&2
    fi
    tail -n 40 "$LOGS/$name.log" >&2
  fi
done
echo "bench smoke: ${#programs[@]} programs, $failed failed, $((SECONDS - start)) s"
((failed == 0))
