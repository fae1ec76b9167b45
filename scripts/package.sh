#!/usr/bin/env bash
# Builds the Debian packages (CPack) build/pandian_VERSION_amd64.deb (the
# programs, the gateway library, desktop entry, icon, AppStream metadata and
# the command's manual) and build/libtessaron-dev_VERSION_amd64.deb (the
# component as a library for host applications: libtessaron.a, headers,
# CMake package, tessaron.pc). Prints the first one's path. Needs the
# packages of scripts/deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESS_WERROR=ON >/dev/null
ninja -C "$build" pandian tessaron pandian-makedb msdp manpage tessaron_lib >/dev/null
cd "$build"
cpack -G DEB >/dev/null
ls -t "$PWD"/pandian_*_amd64.deb | head -n 1
