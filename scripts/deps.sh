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
  # genuine Access files: libmdb reads them for the converter, mdb-export
  # is the tests' and the benchmark's yardstick
  mdbtools-dev mdbtools
  # Excel export
  libxlsxwriter-dev
  # Chinese text in the windows, Qt's own buttons in Chinese
  fonts-noto-cjk qt6-translations-l10n
  # tests and the screenshot script
  python3 python3-aiosmtpd python3-lunardate openssl tinyproxy microsocks
  xvfb xauth x11-apps xdotool imagemagick
  python3-openpyxl
  # the Debian package (scripts/package.sh) and its checks
  dpkg-dev desktop-file-utils appstream
  # input-method switching: fcitx5 with pinyin and its Qt 6 front end, in a
  # D-Bus session of its own
  fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 dbus dbus-x11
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
