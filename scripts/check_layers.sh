#!/usr/bin/env bash
# Dependencies point one way, ui -> platform -> drawing -> model: no file of a
# layer includes a file of a layer above it. Tests, benchmarks and fuzz
# targets may include any layer.
# usage: check_layers.sh [SOURCE_DIR]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
layers=(model drawing platform ui)

failed=0
for ((i = 0; i < ${#layers[@]} - 1; ++i)); do
  layer="${layers[i]}"
  above=("${layers[@]:i+1}")
  if [ ! -d "$root/$layer" ]; then
    echo "no folder $root/$layer" >&2
    exit 2
  fi
  # A path from the source root, with or without a climb out of the folder.
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<](\.\./)*($(IFS='|'; echo "${above[*]}"))/"
  status=0
  found="$(grep -rnE --include='*.h' --include='*.cpp' "$pattern" "$root/$layer")" || status=$?
  if [ "$status" -gt 1 ]; then
    echo "grep failed in $root/$layer" >&2
    exit 2
  fi
  if [ -n "$found" ]; then
    echo "$layer/ includes a layer above it (${above[*]}):"
    echo "${found//"$root/"/}"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "every layer includes only those below it"
exit "$failed"
