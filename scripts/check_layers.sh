#!/usr/bin/env bash
# Dependencies point one way: a file of a layer includes files of its own
# layer and of the layers it may use, never one above it. model/, formats/
# and drawing/ include no Qt header at all. Tests, benchmarks and fuzz
# targets may include any layer.
# usage: check_layers.sh [SOURCE_DIR]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"

# Each layer and those it may include. ui/ itself holds the user's texts and
# what every room shares; its rooms are the folders inside it, each above the
# rooms before it.
layers=(model formats drawing platform ui ui/document ui/tools ui/files ui/dialogs ui/window)
declare -A uses=(
  [model]=""
  [formats]="model"
  [drawing]="model"
  [platform]="model formats drawing"
  [ui]="model formats drawing platform"
  [ui/document]="model formats drawing platform ui"
  [ui/tools]="model formats drawing platform ui ui/document"
  [ui/files]="model formats drawing platform ui ui/document"
  [ui/dialogs]="model formats drawing platform ui ui/document ui/tools ui/files"
  [ui/window]="model formats drawing platform ui ui/document ui/tools ui/files ui/dialogs"
)
without_qt=(model formats drawing)

# The layer a path from the source root lies in.
layer_of() {
  local path="$1" layer found=""
  for layer in "${layers[@]}"; do
    [[ "$path" == "$layer"/* ]] && found="$layer"
  done
  # A file of ui/ itself, not of a room.
  [[ "$found" == ui && "${path#ui/}" == */* ]] && found="ui/${path#ui/}" && found="${found%/*}"
  echo "$found"
}

# The files of a layer: a room's own, or those of ui/ outside its rooms.
files_of() {
  local depth=()
  [ "$1" = ui ] && depth=(-maxdepth 1)
  find "$root/$1" "${depth[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort
}

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]'
failed=0
for layer in "${layers[@]}"; do
  if [ ! -d "$root/$layer" ]; then
    echo "no folder $root/$layer" >&2
    exit 2
  fi
  mapfile -t files < <(files_of "$layer")
  [ ${#files[@]} -gt 0 ] || continue
  status=0
  # A path from the source root, with or without a climb out of the folder.
  found="$(grep -HnE "${include}(\.\./)*[a-z_]+/" "${files[@]}")" || status=$?
  if [ "$status" -gt 1 ]; then
    echo "grep failed in $root/$layer" >&2
    exit 2
  fi
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    file="${line%%:*}"
    path="${line#*:*:}"
    path="$(sed -E "s|${include}([^\">]*).*|\1|" <<<"$path")"
    # A climb is taken from the including file's own folder.
    if [[ "$path" == ../* ]]; then
      path="$(realpath -m --relative-to="$root" "$(dirname "$file")/$path")"
    fi
    target="$(layer_of "$path")"
    [ -n "$target" ] && [ "$target" != "$layer" ] || continue
    if [[ " ${uses[$layer]} " != *" $target "* ]]; then
      echo "$layer/ includes $target/, which it may not use: ${line#"$root/"}"
      failed=1
    fi
  done <<<"$found"
done

for layer in "${without_qt[@]}"; do
  status=0
  found="$(grep -rnE --include='*.h' --include='*.cpp' "${include}Q" "$root/$layer")" || status=$?
  if [ "$status" -gt 1 ]; then
    echo "grep failed in $root/$layer" >&2
    exit 2
  fi
  if [ -n "$found" ]; then
    echo "$layer/ includes Qt:"
    echo "${found//"$root/"/}"
    failed=1
  fi
done

[ "$failed" -eq 0 ] && echo "every layer includes only those it may use, and ${without_qt[*]} no Qt"
exit "$failed"
