#!/usr/bin/env bash
# Installs the Debian packages the scripts, the build and the tests use (only the missing ones),
# a group at a time, one line per group. Runs before anything else of the check: the configure and
# the checks call python3, the build its compilers, the tests their display and fonts.
set -euo pipefail

# "name: packages" per group, in the order they are installed.
PACKAGE_GROUPS=(
  "scripts and checks: python3 coreutils findutils mawk clang-format"
  "compilers and build tools: g++ cmake ninja-build ccache mold lld lld-16 pkg-config"
  "Qt and its modules: qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-websockets-dev qt6-multimedia-dev qt6-svg-dev libqt6opengl6-dev qt6-httpserver-dev qt6-l10n-tools"
  "libraries: qcoro-qt6-dev nlohmann-json3-dev libsimdjson-dev libssl-dev zlib1g-dev libqrencode-dev libserialport-dev libcups2-dev"
  "test and benchmark libraries: libgtest-dev libgmock-dev libbenchmark-dev"
  "display, fonts and pictures: xvfb xauth libxcb1-dev fonts-wqy-microhei fonts-roboto xdotool imagemagick"
  "printing: cups cups-client printer-driver-cups-pdf"
)

SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
LOG="$(mktemp -t korvessa-setup.XXXXXX)"
trap 'rm -f "$LOG"' EXIT
updated=0
for group in "${PACKAGE_GROUPS[@]}"; do
  name="${group%%:*}"
  missing=()
  for p in ${group#*:}; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || continue
  if ((!updated)); then
    echo "setup: reading the package lists"
    $SUDO apt-get update -qq
    updated=1
  fi
  started=$SECONDS
  echo "setup: $name: installing ${missing[*]}"
  # apt-get's own lines go to a log, shown whole when it fails.
  if ! $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" >"$LOG" 2>&1; then
    cat "$LOG" >&2
    echo "setup: $name: apt-get failed" >&2
    exit 1
  fi
  echo "setup: $name: $(grep -c '^Setting up' "$LOG") packages set up in $((SECONDS - started)) s"
done
