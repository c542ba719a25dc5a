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

# One program, from the build folder (fixture paths are relative to it), with its own home folder
# and a bound on its time; its output is kept in $LOGS/<name>.log, its status and seconds beside.
run_one() {
  local name="$1" home status started program
  home="$(mktemp -d)"
  program="$BUILD_DIR/bench/$name"
  started=$SECONDS
  set +e
  (
    cd "$BUILD_DIR"
    export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
    if [[ "$name" == bench_config_memory ]]; then
      # One process per measure, on a small configuration of its own making.
      timeout --signal=KILL 300 "$program" write 50 "$home/config.json" &&
        for mode in text stream dom; do timeout --signal=KILL 300 "$program" "$mode" "$home/config.json" || exit; done
    else
      # The 20,000-item and 20,000-order cases run the same code as the smaller ones, at a minute's cost.
      timeout --signal=KILL 300 "$program" --benchmark_min_time=0.01 --benchmark_repetitions=1 \
        '--benchmark_filter=-/20000$'
    fi
  ) >"$LOGS/$name.log" 2>&1
  status=$?
  set -e
  rm -rf "$home"
  echo "$status $((SECONDS - started))" >"$LOGS/$name.status"
}
export -f run_one
export BUILD_DIR LOGS

start=$SECONDS
printf '%s\n' "${programs[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one "$@"' _ {}

failed=0
for name in "${programs[@]}"; do
  read -r status seconds <"$LOGS/$name.status" || status=missing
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
echo "bench smoke: ${#programs[@]} programs, $failed failed, $((SECONDS - start)) s; the slowest:"
for name in "${programs[@]}"; do echo "$(cut -d' ' -f2 "$LOGS/$name.status" 2>/dev/null) s $name"; done | sort -rn | head -n 5
((failed == 0))
