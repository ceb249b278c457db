#!/usr/bin/env bash
# Another tool's graph in the real program: a 60-vertex GraphML file that
# networkx wrote opens by `rebrovik FILE`, each vertex drawn where its
# position says; and a network exported as GraphML, read and written again
# by networkx and imported back, gives the same network file bytes.
# usage: graphml_test.sh REBROVIK CLOSE_WINDOW
source "$(dirname "$0")/xvfb_lib.sh"
start_xvfb
app="$1"
closer="$2"

# Circle centres on a grid of the drawing area, away from one another and
# from the tool bar; a path between some of them.
/usr/bin/python3 - "$WORK/nx60.graphml" <<'PY'
import sys
import networkx as nx
g = nx.Graph()
for k in range(60):
    g.add_node(f"v{k}", x=float(40 + 60 * (k % 10)) + 0.25, y=float(70 + 62 * (k // 10)) - 0.25)
for k in range(59):
    g.add_edge(f"v{k}", f"v{k + 1}", weight=k + 1)
nx.write_graphml(g, sys.argv[1])
PY
start_app_on "$app" "$WORK/nx60.graphml"
wait_pixel 40 70 "166,202,240" "vertex 1 of the networkx file"
screenshot "$WORK/nx60.png"
off=0
for k in $(seq 0 59); do
  x=$((40 + 60 * (k % 10))) y=$((70 + 62 * (k / 10)))
  [ "$(pixel "$WORK/nx60.png" $((WX + x)) $((WY + y)))" = "166,202,240" ] || off=$((off + 1))
done
[ "$off" -eq 0 ] || fail "$off of the 60 vertices are not drawn where the file puts them"
echo "the 60 vertices of the networkx file are drawn where their positions say"
close_and_wait "$closer"

# A round trip through networkx, by the command line's conversions.
printf '1 85 85\r\n2 285 135 1 7\r\n3 185 285 1 9 2 5\r\n4 -40 900 3 2147483647\r\n' >"$WORK/net.rbv"
"$app" --convert "$WORK/net.rbv" "$WORK/out.graphml" || fail "no GraphML written"
/usr/bin/python3 -c 'import sys, networkx as nx; nx.write_graphml(nx.read_graphml(sys.argv[1]), sys.argv[2])' \
  "$WORK/out.graphml" "$WORK/nx.graphml" || fail "networkx did not take the export"
"$app" --convert "$WORK/nx.graphml" "$WORK/back.rbv" || fail "the networkx file was not imported"
cmp -s "$WORK/net.rbv" "$WORK/back.rbv" || fail "the network file came back otherwise"
echo "network file -> GraphML -> networkx -> network file: the same bytes"
echo "graphml test passed"
