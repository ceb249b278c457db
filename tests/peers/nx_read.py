"""Prints what networkx reads from each GraphML or GML file given, as a JSON
list: per file the node labels and centres in file order, and every edge as
node indices with its weight and tree mark. Fails on a value of the wrong type."""
import json
import sys

import networkx as nx

kind, paths = sys.argv[1], sys.argv[2:]
graphs = []
for path in paths:
    g = nx.read_graphml(path) if kind == "graphml" else nx.read_gml(path)
    assert not g.is_directed() and not g.is_multigraph()
    index = {node: k for k, node in enumerate(g.nodes)}
    nodes = []
    for node, d in g.nodes(data=True):
        if kind == "gml":  # labels become the node names; graphics repeat x and y
            label = node
            assert d["graphics"] == {"x": d["x"], "y": d["y"]}, d
        else:
            label = str(d["label"])
            assert type(d["label"]) is int
        assert type(d["x"]) is float and type(d["y"]) is float, d
        nodes.append([label, d["x"], d["y"]])
    edges = []
    for a, b, d in g.edges(data=True):
        assert type(d["weight"]) is int, d
        assert d["tree"] in (0, 1) if kind == "gml" else type(d["tree"]) is bool, d
        edges.append(sorted([index[a], index[b]]) + [d["weight"], bool(d["tree"])])
    graphs.append({"nodes": nodes, "edges": edges})
print(json.dumps(graphs))
