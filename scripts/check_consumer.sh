#!/usr/bin/env bash
# Builds the host of tests/consumer against an installed copy of the
# component and runs it: once through the CMake package (find_package with
# CMAKE_PREFIX_PATH=PREFIX), once compiled with pkg-config --cflags --libs.
# Without PREFIX, installs BUILD-DIR's component "dev" into a temporary
# prefix first, checks that only public headers went there, and also builds
# the demo host on its own against that prefix and starts it.
# usage: check_consumer.sh BUILD-DIR [PREFIX]
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "check_consumer: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ $# -ge 2 ]; then
  prefix=$(cd "$2" && pwd)
else
  prefix=$work/prefix
  cmake --build "$build" --target tessaron_lib msdp >/dev/null
  cmake --install "$build" --prefix "$prefix" --component dev >/dev/null
  for f in lib/libtessaron.a lib/libmsdp.so lib/pkgconfig/tessaron.pc \
           lib/cmake/Tessaron/TessaronConfig.cmake lib/cmake/Tessaron/TessaronConfigVersion.cmake \
           lib/cmake/Tessaron/TessaronTargets.cmake \
           include/tessaron/Tessaron.h include/tessaron/runtime/Tessaron.h include/tessaron/platform/ini/IniFile.h; do
    [ -e "$prefix/$f" ] || fail "missing $f"
  done
  # Only what the public headers reach: no service, window or text header.
  for f in runtime/FormTexts.h messaging/ReminderScan.h metadata/TableItemDefine.h platform/ui/Guard.h sql/QX.h; do
    [ ! -e "$prefix/include/tessaron/$f" ] || fail "private header $f installed"
  done
  [ -z "$(find "$prefix" -path '*/bin/*' -o -name '*.desktop')" ] || fail "programs in the dev component"
  demo=yes
fi

# The host is compiled as the library was (a sanitizer build's library needs
# the sanitizer's flags in its host too).
cachevar() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
cxx=$(cachevar CMAKE_CXX_COMPILER)
cxxflags=$(cachevar CMAKE_CXX_FLAGS)
ldflags=$(cachevar CMAKE_EXE_LINKER_FLAGS)

ini=$work/consumer.ini
printf '[CONSUMER]\nFormula=<条件取值>([余额]>=1000,"重要","一般")\n' > "$ini"
expected=$(printf '%s\n' "( CASE WHEN [余额]>=1000 THEN '重要' ELSE '一般' END )" 'IIF([余额]>=1000,"重要","一般")')

cmake -S "$src/tests/consumer" -B "$work/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_PREFIX_PATH="$prefix" >"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; fail "configure against $prefix"; }
cmake --build "$work/cmake" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build against $prefix"; }
out=$("$work/cmake/consumer" "$ini") || fail "the CMake-built consumer failed"
[ "$out" = "$expected" ] || fail "CMake-built consumer printed: $out"

export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
pkg-config --exists tessaron || fail "pkg-config does not find tessaron"
# shellcheck disable=SC2046,SC2086
"$cxx" $cxxflags $ldflags -o "$work/pc-consumer" "$src/tests/consumer/main.cpp" $(pkg-config --cflags --libs tessaron) \
  || fail "compiling with pkg-config --cflags --libs tessaron"
out=$("$work/pc-consumer" "$ini") || fail "the pkg-config-built consumer failed"
[ "$out" = "$expected" ] || fail "pkg-config-built consumer printed: $out"

# The demo host needs nothing but what a host gets.
if [ -n "${demo:-}" ]; then
  cmake -S "$src/examples/demo-host" -B "$work/demo" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_PREFIX_PATH="$prefix" >"$work/demo.log" 2>&1 || { cat "$work/demo.log"; fail "configure the demo host"; }
  cmake --build "$work/demo" >"$work/demo.log" 2>&1 || { cat "$work/demo.log"; fail "build the demo host against $prefix"; }
  QT_QPA_PLATFORM=offscreen "$work/demo/tessaron-demo-host" --grab "$work/demo.png" "$work/demo-data" 2>/dev/null \
    || fail "the demo host built against $prefix did not start"
  [ -s "$work/demo.png" ] || fail "the demo host saved no picture"
fi
echo "consumer ok: $prefix"
