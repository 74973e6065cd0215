#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, -DOXA6_FUZZ=ON) and runs each for a
# fixed number of inputs from a fixed seed, starting from its corpus in
# fuzz/corpus/<target>.  The corpus in the tree is only read: new inputs go
# to a scratch folder.  A crash, a sanitizer report, a failed check or an
# input that takes too long ends the run with a failure, and the input that
# caused it is kept in fuzz-findings/ of the build folder.
#   fuzz/run.sh [BUILD_DIR]       default build-fuzz; OXA6_FUZZ_SCALE=K runs K times as many
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${1:-$source_dir/build-fuzz}"
mkdir -p "$build_dir"
build_dir="$(cd "$build_dir" && pwd)"
scale="${OXA6_FUZZ_SCALE:-1}"

# Inputs per target: about ten seconds each on one core of a small machine.
targets=(
  "textfiles 40000"
  "bookfiles 6000"
  "savedgame 8000"
  "picture 25000"
  "keyscript 120000"
  "fonts 8000"
)

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$source_dir" -B "$build_dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOXA6_FUZZ=ON -DOXA6_BUILD_TESTS=OFF -DOXA6_BUILD_BENCH=OFF -DOXA6_WITH_SDL=OFF
fi
names=()
for entry in "${targets[@]}"; do names+=("fuzz_${entry%% *}"); done
cmake --build "$build_dir" -j "$(nproc)" --target "${names[@]}"

findings="$build_dir/fuzz-findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$findings"
for entry in "${targets[@]}"; do
  read -r target runs <<<"$entry"
  mkdir -p "$scratch/$target"
  start=$SECONDS
  if ! (cd "$scratch" && "$build_dir/fuzz/fuzz_$target" -seed=1 -runs=$((runs * scale)) -max_len=16384 -timeout=25 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
      "$scratch/$target" "$source_dir/fuzz/corpus/$target" >"$scratch/$target.log" 2>&1); then
    tail -n 60 "$scratch/$target.log" >&2
    echo "fuzz: $target failed; the input is in $findings" >&2
    exit 1
  fi
  coverage=$(grep -o 'cov: [0-9]*' "$scratch/$target.log" | tail -n 1)
  echo "fuzz: $target: $((runs * scale)) inputs, $coverage, $((SECONDS - start)) s"
done
