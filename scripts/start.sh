#!/usr/bin/env bash
# Installs what is missing, builds, lays out the embedded database beside
# the program (never over an existing one) and starts the stocktaking program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
build/bin/pandian-makedb build/bin/database/database.mdb
exec build/bin/pandian "$@"
