"""Writes seeded random graphs with networkx as GraphML or GML into a folder
and prints, as a JSON list, the network each must import as: every vertex's
corner (its centre rounded half to even, less the radius 15), or null where
the graph has no positions, and every path once with its length and mark.

Arguments: FORMAT SHAPE POSITIONS COUNT FOLDER SEED...; SHAPE is plain,
directed (some edges also run back, with the same length) or multi (some
pairs have keyed copies); COUNT 0 picks 2 to 99 vertices by the seed."""
import json
import random
import sys

import networkx as nx

kind, shape, positions, count, folder = sys.argv[1:6]
out = []
for seed in map(int, sys.argv[6:]):
    r = random.Random(seed)
    g = {"plain": nx.Graph, "directed": nx.DiGraph, "multi": nx.MultiGraph}[shape]()
    n = int(count) or r.choice([2, 99, r.randint(2, 99)])
    corners = []
    for k in range(n):
        if positions == "1":
            x, y = (r.choice([r.uniform(-5000, 5000), r.randint(-500, 1200) + 0.5,
                              float(r.randint(0, 679))]) for _ in range(2))
            g.add_node(k, x=x, y=y)
            corners.append([round(x) - 15, round(y) - 15])  # round() rounds half to even
        else:
            g.add_node(k)
            corners.append(None)
    paths = {}
    density = r.random()
    for a in range(n):
        for b in range(a + 1, n):
            if r.random() > density:
                continue
            w = r.choice([1, 2**31 - 1, r.randint(1, 1000), r.randint(1, 2**31 - 1)])
            marks = [r.random() < 0.3]
            ends = r.sample([a, b], 2)
            g.add_edge(*ends, weight=w, tree=marks[0])
            if shape != "plain" and r.random() < 0.5:
                marks.append(r.random() < 0.3)
                g.add_edge(*(ends[::-1] if shape == "directed" else ends), weight=w, tree=marks[1])
            paths[(a, b)] = [a, b, w, any(marks)]
    path = f"{folder}/{seed}.{kind}"
    (nx.write_graphml if kind == "graphml" else nx.write_gml)(g, path)
    out.append({"file": path, "corners": corners, "paths": list(paths.values())})
print(json.dumps(out))
