#!/usr/bin/env bash
# Checks the Debian package as it is shipped: builds it, unpacks it with
# dpkg -x into a temporary root, validates the desktop entry and the AppStream
# metadata, then runs the unpacked programs as a user who cannot write the
# program's folder: pandian lays out the per-user database on its first start,
# the scan driver counts barcodes into it through the window's code, and the
# unpacked tessaron reads and exports them. The -dev package is unpacked
# beside it, and a host is built against it (scripts/check_consumer.sh).
# usage: check_package.sh BUILD-DIR
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "check_package: $*" >&2; exit 1; }

deb=$("$src/scripts/package.sh" "$build")
[ -f "$deb" ] || fail "no package built"
root=$(mktemp -d)
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$root"; }
trap cleanup EXIT
chmod 755 "$root"
dpkg -x "$deb" "$root/pkg"
dpkg-deb -f "$deb" Package Version Architecture Depends

app=$root/pkg/usr/lib/pandian
for f in usr/bin/pandian usr/bin/tessaron usr/bin/pandian-makedb usr/lib/pandian/libmsdp.so \
         usr/share/applications/io.github.pandian.Pandian.desktop \
         usr/share/icons/hicolor/scalable/apps/io.github.pandian.Pandian.svg \
         usr/share/metainfo/io.github.pandian.Pandian.metainfo.xml \
         usr/share/man/man1/tessaron.1.gz usr/share/doc/pandian/tessaron.md; do
  [ -e "$root/pkg/$f" ] || fail "missing $f"
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "Depends lacks the Qt libraries"
dpkg-deb -f "$deb" Depends | grep -q libqt6sql6-sqlite || fail "Depends lacks the Qt SQLite driver"
desktop-file-validate "$root/pkg/usr/share/applications/io.github.pandian.Pandian.desktop"
appstreamcli validate --no-net "$root/pkg/usr/share/metainfo/io.github.pandian.Pandian.metainfo.xml"
zcat "$root/pkg/usr/share/man/man1/tessaron.1.gz" | grep -q '^\.SH NAME' || fail "man page"
"$root/pkg/usr/bin/tessaron" --version | grep -q "^tessaron " || fail "tessaron --version"

# A user who cannot write beside the installed program.
mkdir -p "$root/home" "$root/data" "$root/run"
chmod 700 "$root/run"
# The scan driver is copied where that user may run it (the build may lie
# in a folder only its owner can enter).
mkdir -p "$root/tools"
cp "$build/bin/pandian-scan-driver" "$root/tools/"
chmod -R a+rX "$root/tools"
if [ "$(id -u)" -eq 0 ]; then
  id nobody >/dev/null 2>&1 || fail "root needs the user nobody to run the programs as someone else"
  chown -R nobody:"$(id -g nobody)" "$root/home" "$root/data" "$root/run"
  as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
else
  chmod a-w "$app"
  as_user=()
fi
run() {
  "${as_user[@]}" env HOME="$root/home" XDG_DATA_HOME="$root/data" XDG_RUNTIME_DIR="$root/run" \
    QT_QPA_PLATFORM=offscreen "$@"
}
db=$root/data/pandian/database/database.mdb

# First start of the unpacked program: the database appears in the data folder.
# (exec: the background job is the program itself, so that it can be ended.)
(exec "${as_user[@]}" env HOME="$root/home" XDG_DATA_HOME="$root/data" XDG_RUNTIME_DIR="$root/run" \
  QT_QPA_PLATFORM=offscreen "$root/pkg/usr/bin/pandian" </dev/null >/dev/null 2>&1) &
pid=$!
for _ in $(seq 100); do
  [ -f "$db" ] && break
  kill -0 "$pid" 2>/dev/null || fail "pandian ended at start"
  sleep 0.1
done
[ -f "$db" ] || fail "no per-user database at $db"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "pandian did not keep running"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
[ ! -e "$app/database" ] || fail "a database beside the installed program"

# Scans through the window's own code, with the installed program's folder.
run "$root/tools/pandian-scan-driver" "$app" 0012 " 0012 " 6901234567892 "说明" || fail "scans failed"
out=$(run "$root/pkg/usr/bin/tessaron" --mdb "$db" sql query "select * from [数据盘点]")
expected=$(printf '条形码\t盘点数量\n0012\t2\n6901234567892\t1\n说明\t1')
[ "$out" = "$expected" ] || fail "counts after the scans: $out"
run "$root/pkg/usr/bin/tessaron" --mdb "$db" export 数据盘点 "$root/data/count.xlsx" | grep -qx 3 || fail "export"

# The library package: what a host builds with, nothing of the programs.
dev=$(ls -t "$build"/libtessaron-dev_*_amd64.deb | head -n 1)
[ -f "$dev" ] || fail "no -dev package built"
dpkg-deb -f "$dev" Package Version Architecture Depends
dpkg -x "$dev" "$root/dev"
for f in usr/lib/libtessaron.a usr/lib/libmsdp.so usr/lib/pkgconfig/tessaron.pc \
         usr/lib/cmake/Tessaron/TessaronConfig.cmake usr/lib/cmake/Tessaron/TessaronTargets.cmake \
         usr/include/tessaron/Tessaron.h usr/include/tessaron/runtime/Tessaron.h; do
  [ -e "$root/dev/$f" ] || fail "-dev package lacks $f"
done
[ ! -e "$root/dev/usr/include/tessaron/runtime/FormTexts.h" ] || fail "-dev package holds private headers"
[ ! -e "$root/dev/usr/bin" ] || fail "-dev package holds programs"
[ ! -e "$root/pkg/usr/include" ] && [ ! -e "$root/pkg/usr/lib/libtessaron.a" ] || fail "the library in the program package"
dpkg-deb -f "$dev" Depends | grep -q qt6-base-dev || fail "-dev Depends lacks qt6-base-dev"
"$src/scripts/check_consumer.sh" "$build" "$root/dev/usr" || fail "a host built against the -dev package"
echo "package ok: $deb $dev"
