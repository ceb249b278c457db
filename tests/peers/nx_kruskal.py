"""Writes seeded random connected networks as GML into a folder and prints,
as a JSON list, what networkx's Kruskal takes from each: the edges in the
order it takes them (slots from 1, smaller first, with the length) and the
tree's total. Ties are settled by the order of the edge list networkx is
given: sorted by length, then the smaller slot, then the larger.

Arguments: FOLDER SEED..."""
import json
import random
import sys

import networkx as nx

folder = sys.argv[1]
out = []
for seed in map(int, sys.argv[2:]):
    r = random.Random(seed)
    n = r.choice([2, 99, r.randint(2, 99)])
    # Few lengths make many ties; some networks have a wide range as well.
    top = r.choice([1, 3, 9, 1000, 2**31 - 1])
    lengths = {}
    order = list(range(n))
    r.shuffle(order)
    for a, b in zip(order, order[1:]):  # connected
        lengths[(min(a, b), max(a, b))] = r.randint(1, top)
    density = r.random() * 0.3
    for a in range(n):
        for b in range(a + 1, n):
            if (a, b) not in lengths and r.random() < density:
                lengths[(a, b)] = r.randint(1, top)
    g = nx.Graph()
    g.add_nodes_from(range(n))
    for (a, b), w in lengths.items():
        g.add_edge(a, b, weight=w)
    path = f"{folder}/{seed}.gml"
    nx.write_gml(g, path)
    # With the nodes in slot order and the edges added sorted, networkx's
    # stable sort by weight meets equal lengths by smaller, then larger slot.
    sorted_graph = nx.Graph()
    sorted_graph.add_nodes_from(range(n))
    for (a, b), w in sorted(lengths.items(), key=lambda e: (e[1], e[0])):
        sorted_graph.add_edge(a, b, weight=w)
    taken = [[min(a, b) + 1, max(a, b) + 1, d["weight"]]
             for a, b, d in nx.minimum_spanning_edges(sorted_graph, algorithm="kruskal", data=True)]
    tree = nx.minimum_spanning_tree(g, algorithm="kruskal")
    out.append({"file": path, "paths": len(lengths), "taken": taken,
                "total": int(tree.size(weight="weight"))})
print(json.dumps(out))
