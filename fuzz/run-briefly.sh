#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a bounded
# time on a copy of its seed corpus (the repository stays clean). Fails on
# any crash, leak, timeout (1 s per input) or out-of-memory (512 MB); the
# input that caused it is left next to the copy and its path printed.
#
#   bash fuzz/run-briefly.sh [seconds per target, default 60]
#
# FUZZ_BUILD_DIR chooses the build folder (default build-fuzz).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${1:-60}"
build="${FUZZ_BUILD_DIR:-build-fuzz}"

targets=()
for corpus in fuzz/corpus/*/; do
  targets+=("$(basename "$corpus")_fuzzer")
done

CC=clang CXX=clang++ cmake -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON \
  -DSLIDEMILL_FUZZ=ON -DSLIDEMILL_SANITIZE=ON \
  -DSLIDEMILL_BUILD_TESTS=OFF -DSLIDEMILL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
work="$(mktemp -d)"
failed=()
for target in "${targets[@]}"; do
  name="${target%_fuzzer}"
  mkdir -p "$work/$name/corpus" "$work/$name/findings"
  cp fuzz/corpus/"$name"/* "$work/$name/corpus/"
  options=(-max_total_time="$seconds" -timeout=1 -rss_limit_mb=512 -print_final_stats=1
           -artifact_prefix="$work/$name/findings/")
  [[ -f "fuzz/$name.dict" ]] && options+=(-dict="fuzz/$name.dict")
  echo "== $target for ${seconds}s"
  if ! "$build/bin/$target" "${options[@]}" "$work/$name/corpus" >"$work/$name/log" 2>&1; then
    tail -n 60 "$work/$name/log"
    echo "== $target failed; its finding: $(ls "$work/$name/findings"/* 2>/dev/null)"
    failed+=("$target")
  else
    grep -E '^stat::number_of_executed_units|^Done ' "$work/$name/log" || true
  fi
done

if ((${#failed[@]})); then
  echo "Fuzzing found faults in: ${failed[*]} (findings kept in $work)"
  exit 1
fi
rm -rf "$work"
