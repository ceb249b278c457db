#!/usr/bin/env bash
# The README's paint and edit tables from one sitting: bench_paint and
# bench_edit of a Release build, repetitions interleaved, medians, with the
# processor's model and the vector instructions the blend used beside every
# ratio; then the end-to-end move under Xvfb (move_frame.sh, MOVE_RUNS drags
# of each case, 41 unless told; 0 skips it).
# usage: bench/figures.sh BUILD_DIR [REPETITIONS]
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR [REPETITIONS]}"
reps="${2:-9}"
for b in bench_paint bench_edit; do
  [ -x "$build/bench/$b" ] || { echo "no $build/bench/$b: configure with -DREBROVIK_BENCH=ON" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
common=(--benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true
        --benchmark_report_aggregates_only=true --benchmark_out_format=json)
"$build/bench/bench_paint" "${common[@]}" --benchmark_out="$work/paint.json" \
  --benchmark_filter='BM_PaintPaths|BM_PaintInBands|BM_PaintRegion|BM_QPainterFair|BM_FillFloor' >/dev/null 2>&1
"$build/bench/bench_edit" "${common[@]}" --benchmark_out="$work/edit.json" \
  --benchmark_filter='whole:0' >/dev/null 2>&1
python3 - "$work/paint.json" "$work/edit.json" <<'PY'
import json, os, re, sys

def cpu():
    model, flags = "unknown", set()
    for line in open("/proc/cpuinfo"):
        key, _, value = line.partition(":")
        key = key.strip()
        if key == "model name":
            model = value.strip()
        elif key == "flags":
            flags = set(value.split())
    names = (("avx512f", "AVX-512"), ("avx2", "AVX2"), ("avx", "AVX"), ("sse2", "SSE2"))
    widest = next((name for flag, name in names if flag in flags), "none")
    return model, widest

def medians(path):
    out = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = re.sub(r"(/min_time:[^/]*)?(/manual_time)?$", "", b["run_name"])
        out[name] = b
    return out

model, widest = cpu()
print(f"processor: {model}; widest vector instructions: {widest}")
paint, edit = medians(sys.argv[1]), medians(sys.argv[2])
ms = lambda b: b["real_time"] if b["time_unit"] == "ms" else b["real_time"] / 1000

print("\nfull repaint of the complete network (4,851 labelled paths)")
print("| measured on | labels | ours | fair QPainter | ratio | clear / solid |")
print("|---|---|---|---|---|---|")
fair = {s: ms(paint[f"BM_QPainterFair/solid:{s}"]) for s in (0, 1)}
for simd in range(3):
    rows = {s: paint.get(f"BM_PaintPaths/solid:{s}/simd:{simd}") for s in (0, 1)}
    if not all(rows.values()) or any(r.get("error_occurred") for r in rows.values()):
        continue
    level = rows[0].get("label", "?")
    for s, name in ((0, "clear brush"), (1, "solid boxes")):
        t = ms(rows[s])
        ratio = f"{ms(rows[0]) / ms(rows[1]):.2f}" if s == 0 else ""
        print(f"| {model}, blend {level} | {name} | {t:.2f} ms | {fair[s]:.2f} ms | {t / fair[s]:.2f} | {ratio} |")

print("\nthe same repaint in bands of rows, one thread each (the window uses up to 12), wall clock;")
print("each band draws the plan the bands build together, the last column each band culling for itself")
print("| measured on | labels | " + " | ".join(f"{n} bands" for n in (1, 2, 3, 4, 6, 8, 12, 14)) + " | 8, unplanned |")
print("|---|---|" + "---|" * 9)
for s, name in ((0, "clear brush"), (1, "solid boxes")):
    cells = []
    for n, plan in ((1, 1), (2, 1), (3, 1), (4, 1), (6, 1), (8, 1), (12, 1), (14, 1), (8, 0)):
        b = paint.get(f"BM_PaintInBands/solid:{s}/bands:{n}/plan:{plan}/real_time")
        cells.append(f"{ms(b):.2f} ms" if b else "-")
    print(f"| {model}, {len(os.sched_getaffinity(0))} processors | {name} | " + " | ".join(cells) + " |")

print("\nthe same 8 and 12 bands, each drawing its rows in an image of its own, copied in and out:")
print("what bands side by side in one image cost each other")
print("| measured on | labels | 8 bands, one image | apart | 12 bands, one image | apart |")
print("|---|---|---|---|---|---|")
for s, name in ((0, "clear brush"), (1, "solid boxes")):
    cells = []
    for n in (8, 12):
        for key in (f"BM_PaintInBands/solid:{s}/bands:{n}/plan:1/real_time",
                    f"BM_PaintInBandsApart/solid:{s}/bands:{n}/real_time"):
            b = paint.get(key)
            cells.append(f"{ms(b):.2f} ms" if b else "-")
    print(f"| {model}, {len(os.sched_getaffinity(0))} processors | {name} | " + " | ".join(cells) + " |")

whole = ms(paint["BM_PaintPaths/solid:0/simd:0"])
where = f"{model}, blend {paint['BM_PaintPaths/solid:0/simd:0'].get('label', '?')}"
print("\nrepaint of a region against the whole repaint times the region's share of the area")
print("| measured on | region | share | time | whole x share | ratio |")
print("|---|---|---|---|---|---|")
for key, name in (("BM_PaintRegion/solid:0/region:0", "a path taken away or put back, clear brush"),
                  ("BM_PaintRegion/solid:1/region:0", "a path taken away or put back, solid boxes"),
                  ("BM_PaintRegion/solid:0/region:2", "a new length (its labels' tiles), clear brush"),
                  ("BM_PaintRegion/solid:0/region:1", "one pixel (walking the network)")):
    b = paint[key]
    share = b["area_share"]
    bound = whole * share
    ratio = f"{ms(b) / bound:.1f}" if share >= 0.001 else "the pass's own cost"
    print(f"| {where} | {name} | {share * 100:.2f} % | {ms(b):.3f} ms | {bound:.3f} ms | {ratio} |")

print("\nedits in the window (offscreen), first event to last frame, complete network beside two vertices")
print("| measured on | edit | complete | two vertices | ratio | share painted | (complete - two) / (whole x share) |")
print("|---|---|---|---|---|---|---|")
for key, name in (("BM_Drop/whole:0", "drop after a drag"), ("BM_UndoRedoDrop/whole:0", "its undo and redo"),
                  ("BM_NewPath/whole:0", "new length"), ("BM_UndoRedoPath/whole:0", "its undo and redo"),
                  ("BM_UndoRedoRemoval/whole:0", "a path taken away by 0, undone and redone")):
    b = edit[key]
    big, small, share = ms(b), b["two_vertices_ms"], b["painted_share"]
    own = f"{(big - small) / (whole * share):.2f}" if share > 0 else "no repaint"
    print(f"| {where} | {name} | {big:.3f} ms | {small:.3f} ms | {big / small:.1f} | {share * 100:.1f} % | {own} |")
print(f"\n(whole repaint, clear brush, {where}: {whole:.2f} ms; "
      f"floor of the same pixels at fill speed: {ms(paint['BM_FillFloor/solid:0']):.3f} ms)")
PY
if [ "${MOVE_RUNS:-41}" != 0 ]; then
  echo
  "$(dirname "$0")/move_frame.sh" "$build/ui/rebrovik" "${MOVE_RUNS:-41}"
fi
