#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the program need.
# Idempotent: does nothing when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format clang-tidy ccache mold
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  libbenchmark-dev
  fonts-ipafont-gothic
  xvfb xauth imagemagick librsvg2-bin
  cups cups-client cups-bsd cups-filters poppler-utils libcups2-dev
  qtkeychain-qt6-dev libsecret-1-0 gnome-keyring dbus dbus-x11 dbus-bin python3-dbus
  xdg-utils python3
  dpkg-dev fakeroot file desktop-file-utils appstream lintian
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
