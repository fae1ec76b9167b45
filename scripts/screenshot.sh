#!/usr/bin/env bash
# Starts the stocktaking program under Xvfb on a fresh database, scans a few
# barcodes with the keyboard and saves a screenshot to docs/pandian.png.
# Needs a build (scripts/build.sh) and the packages of scripts/deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/pandian.png}
work=$(mktemp -d)
display=:$((90 + RANDOM % 9))
cleanup() { kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

cp build/bin/pandian "$work/"
build/bin/pandian-makedb "$work/database/database.mdb"
Xvfb "$display" -screen 0 1100x800x24 -nolisten tcp &
xvfb=$!
sleep 1
DISPLAY=$display "$work/pandian" &
app=$!
sleep 3
for code in 6901234567892 6901234567892 4006381333931 " 9787111213823 " 6901234567892; do
  DISPLAY=$display xdotool type --delay 20 "$code"
  DISPLAY=$display xdotool key Return
  sleep 0.3
done
sleep 1
DISPLAY=$display import -window root "$out"
echo "saved $out"
