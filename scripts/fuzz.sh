#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for
# SECONDS (default 60) from its seed corpus. A crash, a leak, an input that
# takes over 2 s or a sanitizer report fails the run; the input that did it
# is left in build-fuzz/findings/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_jet_sql fuzz_formula fuzz_ini fuzz_mail fuzz_smpp fuzz_lunar)

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESS_FUZZ=ON "${launcher[@]}" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
ninja -C build-fuzz "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/findings
failed=()
for t in "${targets[@]}"; do
  work=build-fuzz/corpus/$t
  mkdir -p "$work"
  log=build-fuzz/$t.log
  echo "== $t: ${seconds} s"
  if build-fuzz/bin/$t -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 -max_len=4096 \
       -print_final_stats=1 -artifact_prefix=build-fuzz/findings/$t- \
       "$work" tests/fuzz/corpus/$t >"$log" 2>&1; then
    status=passed
  else
    status=FAILED
    failed+=("$t")
    tail -n 60 "$log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "$t: ${runs:-?} inputs tried, corpus $(ls "$work" | wc -l) files: $status"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "fuzzing: ${#targets[@]} targets clean"
