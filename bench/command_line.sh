#!/usr/bin/env bash
# The command line as whole processes, one program beside another: --version,
# and --tree of the complete 99-vertex network as GraphML. Runs interleave,
# ours and the other's in turn after a warm-up of each; medians of wall time.
# usage: command_line.sh REBROVIK OTHER_REBROVIK [RUNS]
set -euo pipefail
ours="$1" other="$2" runs="${3:-41}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# 99 vertices inside the window, every pair joined, lengths 1 to 99999.
python3 - "$WORK/complete.rbv" <<'PY'
import random, sys
rng = random.Random(1)
lines = []
for a in range(1, 100):
    fields = [str(a), str(rng.randint(0, 649)), str(rng.randint(34, 432))]
    for b in range(1, a):
        fields += [str(b), str(rng.randint(1, 99999))]
    lines.append(" ".join(fields) + "\r\n")
open(sys.argv[1], "w", newline="").write("".join(lines))
PY
"$ours" --convert "$WORK/complete.rbv" "$WORK/complete.graphml"
cmp -s <("$ours" --tree "$WORK/complete.graphml") <("$other" --tree "$WORK/complete.graphml") ||
  { echo "the two programs' tree reports differ" >&2; exit 1; }

python3 - "$ours" "$other" "$runs" "$WORK/complete.graphml" <<'PY'
import statistics, subprocess, sys, time
ours, other, runs, graph = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
def once(program, args):
    start = time.perf_counter_ns()
    subprocess.run([program] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return (time.perf_counter_ns() - start) / 1e6
print(f"| command | ours | other | ratio |\n|---|---|---|---|")
for name, args in (("--version", ["--version"]), ("--tree, 99-vertex complete GraphML", ["--tree", graph])):
    times = {ours: [], other: []}
    for program in times: once(program, args)
    for _ in range(runs):
        for program in times: times[program].append(once(program, args))
    a, b = statistics.median(times[ours]), statistics.median(times[other])
    print(f"| {name} | {a:.1f} ms | {b:.1f} ms | {a / b:.2f} |")
PY
