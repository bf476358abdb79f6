#!/usr/bin/env bash
# Installs the Debian packages the project needs, if any is missing. Run as root on Debian 12.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  qtbase5-dev libqt5serialport5-dev qttools5-dev qttools5-dev-tools qttranslations5-l10n
  zlib1g-dev
  xvfb xauth fonts-dejavu-core
  qrencode zbar-tools
  fonts-liberation2 poppler-utils libqrencode-dev
  dpkg-dev lintian desktop-file-utils appstream udev
  clang libclang-rt-14-dev lld
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
