#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes every reader of outside bytes, the exports and whole runs of the
# program under AddressSanitizer and UndefinedBehaviorSanitizer, for as long
# as you like.
#
#   bash scripts/fuzz.sh                 # every target, 5 minutes each, in
#                                        # rounds until Ctrl-C
#   bash scripts/fuzz.sh -t 60 callbook  # one target, in rounds of a minute
#   bash scripts/fuzz.sh -t 8 -r 1       # one short round of every target
#
# Targets: ini_file working_log callbook cabrillo log_line settings_file
# exports session contest_rules. Each starts from its seeds in fuzz/corpus/TARGET, with
# the dictionary of its input's words from fuzz/dict/, and grows its corpus
# in build-fuzz/corpus/TARGET, kept from one run to the next. An input that
# breaks a target is kept in build-fuzz/crashes/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=300
rounds=0  # until interrupted
while getopts "t:r:" option; do
  case $option in
    t) seconds=$OPTARG ;;
    r) rounds=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(ini_file working_log callbook cabrillo log_line settings_file
    exports session contest_rules)
fi

dictionary() {
  case $1 in
    ini_file | settings_file | contest_rules) echo fuzz/dict/settings.dict ;;
    callbook) echo fuzz/dict/callbook.dict ;;
    session) echo fuzz/dict/session.dict ;;
    *) echo fuzz/dict/log.dict ;;
  esac
}

bash scripts/install-deps.sh clang-14 libclang-rt-14-dev
build=build-fuzz
cmake -S . -B $build -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRO_FUZZ=ON -DBUILD_TESTING=OFF \
  -DTAVRO_BUILD_UI=OFF -DTAVRO_BUILD_BENCH=OFF >/dev/null
cmake --build $build -j2 --target "${targets[@]/%/_fuzz}"
mkdir -p $build/crashes

total=0
round=0
while [ "$rounds" -eq 0 ] || [ "$round" -lt "$rounds" ]; do
  round=$((round + 1))
  for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    log=$build/$target.log
    mkdir -p "$corpus"
    if ! "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" \
        -timeout=30 -rss_limit_mb=3072 -dict="$(dictionary "$target")" \
        -artifact_prefix="$build/crashes/$target-" \
        "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
      if grep -q "run interrupted" "$log"; then
        echo "fuzz: interrupted; $total runs before $target"
        exit 130
      fi
      tail -n 40 "$log"
      echo "fuzz: $target failed; its input is in $build/crashes/" >&2
      exit 1
    fi
    runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log")
    total=$((total + runs))
    echo "fuzz: $target, $runs runs in ${seconds} s"
  done
done
echo "fuzz: $total runs in all, none failed"
