#!/usr/bin/python3
"""Reads the program's window off a compositor's screenshot.

  wayland_picture.py window SHOT          prints the client area's left and top
  wayland_picture.py clock SHOT1 SHOT2 X Y  exit 0 when the clock differs and
                                          the rest of the tool bar does not

The window is found by what it shows, not where it is: a Wayland compositor
places it. Its client area is 679 x 462 logical pixels, the tool bar its top
34 rows (a panel edge, the buttons, the clock at the right end), the drawing
area the rest, all of the window colour while the network is empty.
"""

import collections
import re
import subprocess
import sys

WIDTH, HEIGHT, BAR = 679, 462, 34
# Client rectangles (left, top, right, bottom; right and bottom excluded):
# the bar left of the clock, the row of buttons inside the bar's edge, and
# the inside of the clock's sunken box.
BAR_LEFT = (0, 0, 608, BAR)
BUTTON_ROW = (4, 4, 388, 32)
CLOCK = (614, 8, 675, 28)


class Picture:
    def __init__(self, path):
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                             capture_output=True).stdout
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        if header is None:
            raise SystemExit(f"{path}: not an 8-bit PPM once converted")
        self.width, self.height = int(header[1]), int(header[2])
        self.data = ppm[header.end():]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def crop(self, left, top, right, bottom):
        return [self.data[(y * self.width + left) * 3:(y * self.width + right) * 3]
                for y in range(top, bottom)]

    def mask(self, colour):
        """One byte a pixel: 1 where the picture has the colour, else 0."""
        planes = []
        for channel in range(3):
            table = bytes(int(v == colour[channel]) for v in range(256))
            planes.append(int.from_bytes(self.data[channel::3].translate(table), "big"))
        return (planes[0] & planes[1] & planes[2]).to_bytes(self.width * self.height, "big")


def window_colour(picture):
    """The commonest colour: the empty drawing area is a third of the screen."""
    counts = collections.Counter(picture.data[i:i + 3] for i in range(0, len(picture.data), 3 * 7))
    colour = tuple(counts.most_common(1)[0][0])
    if min(colour) < 192 or max(colour) - min(colour) > 16:
        raise LookupError(f"the commonest colour {colour} is not a light grey")
    return colour


class Window:
    """The client area's place on the picture, found by its rows."""

    def __init__(self, picture):
        self.picture = picture
        self.colour = window_colour(picture)
        self.mask = picture.mask(self.colour)

    def row(self, y, left=0, right=None):
        w = self.picture.width
        return self.mask[y * w + left:y * w + (w if right is None else right)]

    def others(self, left, top, right, bottom):
        """How many pixels in the rectangle are not of the window colour."""
        return sum(self.row(y, left, right).count(0) for y in range(top, bottom))

    def long_runs(self, y):
        return [m.span() for m in re.finditer(rb"\x01{%d,}" % WIDTH, self.row(y))]

    def find(self):
        """(left, top) of the client area; LookupError says what is missing."""
        nearest = None
        for y in range(BAR, self.picture.height - (HEIGHT - BAR) + 1):
            above = self.long_runs(y - 1)
            for start, end in self.long_runs(y):
                if any(s <= start + 1 and e >= end - 1 for s, e in above):
                    continue  # not the first row under something
                # The tool bar: what is not of the window colour in the 34
                # rows above, within the run, is exactly one bar wide and tall.
                lefts, rights, rows = [], [], []
                for by in range(y - BAR, y):
                    r = self.row(by, start, end)
                    if r.find(0) >= 0:
                        lefts.append(start + r.find(0))
                        rights.append(start + r.rfind(0))
                        rows.append(by)
                if (not rows or rows[0] != y - BAR or rows[-1] != y - 1 or
                        max(rights) - min(lefts) + 1 != WIDTH):
                    continue
                left, top = min(lefts), y - BAR
                stray = self.others(left, y, left + WIDTH, top + HEIGHT)
                if stray == 0:
                    return left, top
                if nearest is None or stray < nearest[0]:
                    nearest = (stray, left, top)
        if nearest is not None:
            stray, left, top = nearest
            raise LookupError(f"the drawing area under the tool bar at {left},{top} is not "
                              f"empty: {stray} pixels not of the window colour {self.colour}")
        raise LookupError(f"no tool bar {WIDTH} x {BAR} over a drawing area of "
                          f"{WIDTH} x {HEIGHT - BAR} in the window colour {self.colour}")


def main(argv):
    if len(argv) == 3 and argv[1] == "window":
        try:
            window = Window(Picture(argv[2]))
            left, top = window.find()
        except LookupError as e:
            print(e, file=sys.stderr)
            return 1
        colour = window.colour
        box = lambda b: (left + b[0], top + b[1], left + b[2], top + b[3])
        # The buttons' pictures are many colours; a bar of bare faces has a few.
        ink = window.others(*box(BUTTON_ROW))
        colours = len(set(row[i:i + 3] for row in window.picture.crop(*box(BUTTON_ROW))
                          for i in range(0, len(row), 3)))
        clock = window.others(*box(CLOCK))
        shown = (f"{ink} pixels not of the window colour {colour} and {colours} colours in the "
                 f"row of buttons, {clock} in the clock")
        if ink < 1000 or colours < 16 or clock < 20:
            print(f"the tool bar at {left},{top} shows too little: {shown}", file=sys.stderr)
            return 1
        print(left, top)
        print(f"client area at {left},{top}: {shown}", file=sys.stderr)
        return 0
    if len(argv) == 6 and argv[1] == "clock":
        first, second = Picture(argv[2]), Picture(argv[3])
        left, top = int(argv[4]), int(argv[5])
        part = lambda p, box: p.crop(left + box[0], top + box[1], left + box[2], top + box[3])
        if part(first, BAR_LEFT) != part(second, BAR_LEFT):
            print("the tool bar left of the clock changed between the pictures", file=sys.stderr)
            return 2
        return 0 if part(first, CLOCK) != part(second, CLOCK) else 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
