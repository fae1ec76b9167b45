#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds, runs and tests with.
# Only what is missing is installed.
set -euo pipefail
packages=(
  # build
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-odbc libsqlite3-dev sqlite3
  unixodbc-dev tdsodbc libsqliteodbc libcurl4-openssl-dev libgmime-3.0-dev libsmpp34-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # Chinese text in the windows
  fonts-noto-cjk
  # tests and the screenshot script
  python3 python3-aiosmtpd python3-lunardate openssl tinyproxy microsocks
  xvfb xauth x11-apps xdotool imagemagick
  # fuzz targets (scripts/fuzz.sh): clang with its sanitizer runtimes and libFuzzer
  clang libclang-rt-14-dev libfuzzer-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
