#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only the missing ones).
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache mold lld lld-16 pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-websockets-dev qt6-multimedia-dev qt6-svg-dev
  libqt6opengl6-dev qt6-httpserver-dev qt6-l10n-tools
  qcoro-qt6-dev nlohmann-json3-dev libsimdjson-dev libssl-dev zlib1g-dev libqrencode-dev
  libserialport-dev libcups2-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libxcb1-dev fonts-wqy-microhei fonts-roboto
  xdotool imagemagick
  cups cups-client printer-driver-cups-pdf
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
