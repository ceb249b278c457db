#!/usr/bin/env bash
# GraphML files of the largest size the program opens, each made of one
# construct an XML reader may spend long or much memory over: each converts
# or is refused with its message, within a deadline that only a reader gone
# quadratic misses, in under 100 MB, and the output file stays as it was.
# usage: hostile_graphml_test.sh REBROVIK
set -euo pipefail
app="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

/usr/bin/python3 - "$WORK" <<'PY'
import sys
work = sys.argv[1]
size = 4 * 1024 * 1024 - 64

def filled(name, head, unit, tail):
    parts, length, k = [head], len(head) + len(tail), 0
    while length + len(unit(k)) <= size:
        parts.append(unit(k))
        length += len(unit(k))
        k += 1
    parts.append(tail)
    with open(f"{work}/{name}.graphml", "w") as f:
        f.write("".join(parts))

graph = "<graphml><graph>"
filled("attributes", graph + '<node id="a"', lambda k: f' a{k:x}=""', "/></graph></graphml>")
filled("attlists", "<!DOCTYPE graphml [", lambda k: f"<!ATTLIST a a{k:x} CDATA #IMPLIED>", "]><graphml/>")
filled("unclosed", "<graphml>", lambda k: "<a>", "")
filled("names", graph, lambda k: f"<a{k:x}/>", "</graph></graphml>")
levels = 140000
with open(f"{work}/prefixes.graphml", "w") as f:
    f.write(graph + "".join(f'<p0:x xmlns:p{k:x}="u">' for k in range(levels))
            + "</p0:x>" * levels + "</graph></graphml>")
filled("comments", graph + '<node id="a"/>', lambda k: "<!---->", "</graph></graphml>")
PY

# run ARGS...: the program within the deadline, its peak memory in $peak (KB).
run() {
  read -r rc peak < <(/usr/bin/python3 - "$@" <<'PY'
import os, subprocess, sys
child = subprocess.Popen(["timeout", "20"] + sys.argv[1:],
                         stdout=open(os.environ["OUT"], "w"), stderr=open(os.environ["ERR"], "w"))
_, status, usage = os.wait4(child.pid, 0)
print(os.waitstatus_to_exitcode(status), usage.ru_maxrss)
PY
)
  [ "$rc" -ne 124 ] || fail "$* did not finish within 20 s"
  [ "$peak" -lt 102400 ] || fail "$* took $peak KB"
}
export OUT="$WORK/stdout.txt" ERR="$WORK/stderr.txt"

printf '1 85 85\r\n' >"$WORK/before.rbv"
refused() {
  local file="$1" words="$2"
  [ "$(stat -c %s "$WORK/$file.graphml")" -gt 3000000 ] || fail "$file is too small to tell"
  cp "$WORK/before.rbv" "$WORK/out.rbv"
  run "$app" --convert "$WORK/$file.graphml" "$WORK/out.rbv"
  [ "$rc" -eq 1 ] || fail "$file: status $rc"
  grep -qF -- "$words" "$WORK/stderr.txt" || fail "$file: $(cat "$WORK/stderr.txt")"
  cmp -s "$WORK/before.rbv" "$WORK/out.rbv" || fail "$file: the output file changed"
  echo "$file: refused in $peak KB: $(cat "$WORK/stderr.txt")"
}
refused attributes "у элемента <node> больше 64 атрибутов"
refused attlists "объявление <!ATTLIST>"
refused unclosed "элемент <a> вложен глубже 64 уровней"
refused prefixes "элемент <p0:x> вложен глубже 64 уровней"
refused names "больше 1024 разных имён"

rm -f "$WORK/out.rbv"
run "$app" --convert "$WORK/comments.graphml" "$WORK/out.rbv"
[ "$rc" -eq 0 ] || fail "comments: status $rc: $(cat "$WORK/stderr.txt")"
[ "$(cut -d' ' -f1 "$WORK/out.rbv")" = 1 ] || fail "comments: $(cat "$WORK/out.rbv")"
echo "comments: read in $peak KB"
echo "hostile graphml test passed"
