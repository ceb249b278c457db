"""Reads each GraphML or GML file with networkx and writes the graph back in
the same format: nx_rewrite.py FORMAT IN OUT [IN OUT]..."""
import sys

import networkx as nx

kind, files = sys.argv[1], sys.argv[2:]
for source, target in zip(files[::2], files[1::2]):
    if kind == "graphml":
        nx.write_graphml(nx.read_graphml(source), target)
    else:
        nx.write_gml(nx.read_gml(source), target)
