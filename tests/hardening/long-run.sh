#!/usr/bin/env bash
# The long run: computer against computer through the real computer's-move
# code, 53 games at mixed levels (and a few on a time limit), with random
# books, on the given oxa6 (the sanitizer build in CI).  Each game must end
# with its result line; a sanitizer report ends the run with a failure.
#   tests/hardening/long-run.sh BUILD/oxa6
set -euo pipefail
oxa6=${1:?usage: long-run.sh OXA6}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# black white games [more options]
runs=(
  "novice advanced 8"
  "advanced novice 8"
  "master:2 novice 6"
  "advanced master:3 6"
  "master:3 master:2 6"
  "master:4 advanced 6"
  "novice master:5 5"
  "master:6 master:4 5"
  "master:4 master:4 3 --time 1"
)
total=0
seed=1
start=$SECONDS
for run in "${runs[@]}"; do
  read -r black white games options <<<"$run"
  log="$out/$black-$white.txt"
  # shellcheck disable=SC2086
  if ! "$oxa6" selfplay --black "$black" --white "$white" --games "$games" --book random --seed "$seed" \
      ${options:-} >"$log" 2>"$out/err.txt"; then
    echo "long run: $black against $white failed:" >&2
    cat "$out/err.txt" >&2
    exit 1
  fi
  results=$(grep -c '^result black=[0-9]* white=[0-9]*$' "$log" || true)
  if [ "$results" -ne "$games" ]; then
    echo "long run: $black against $white: $results results for $games games" >&2
    exit 1
  fi
  if grep -v -E '^(move=[0-9]+ side=[XO] square=([a-h][1-8]|pass) value=-?[0-9]+ seconds=[0-9.]+ nodes=[0-9]+|result black=[0-9]+ white=[0-9]+)$' "$log" >&2; then
    echo "long run: $black against $white printed the lines above" >&2
    exit 1
  fi
  awk '/^result/ { split($2, b, "="); split($3, w, "="); if (b[2] + w[2] > 64) { print "long run: " $0; exit 1 } }' "$log"
  echo "long run: $black against $white: $games games ($(grep -c '^move=' "$log") turns)"
  total=$((total + games))
  seed=$((seed + 1))
done
echo "long run: $total games in $((SECONDS - start)) s"
