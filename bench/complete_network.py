#!/usr/bin/env python3
"""The benchmarks' complete network: 99 vertices at random places (seed 11)
and every one of the 4,851 paths, as a network file.

usage: complete_network.py NET99 [NET2]
With NET2, also vertices 1 and 2 alone with the path between them, and prints
that path's length and the two centres."""
import random
import sys

if not 2 <= len(sys.argv) <= 3 or any(a.startswith("-") for a in sys.argv[1:]):
    sys.exit(__doc__.split("\n\n")[1])  # the usage: an option is no file name

random.seed(11)
lines, places = [], []
for i in range(1, 100):
    places.append((random.randint(0, 649), random.randint(34, 432)))
    parts = [str(i), str(places[-1][0]), str(places[-1][1])]
    for j in range(1, i):
        parts += [str(j), str(random.randint(1, 99999))]
    lines.append(" ".join(parts))
with open(sys.argv[1], "w", newline="") as out:
    out.write("\r\n".join(lines) + "\r\n")
if len(sys.argv) > 2:
    first = lines[1].split()[4]  # the length of path 2-1
    two = ["1 %d %d" % places[0], "2 %d %d 1 %s" % (places[1] + (first,))]
    with open(sys.argv[2], "w", newline="") as out:
        out.write("\r\n".join(two) + "\r\n")
    print(first, places[0][0] + 15, places[0][1] + 15, places[1][0] + 15, places[1][1] + 15)
