"""Prints the labels of a window as a screen reader finds them, one a line: left, top (in the window)
and the text. Usage: window_labels.py WINDOW_TITLE"""
import sys

import pyatspi


def labels(node):
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_LABEL:
            yield child
        yield from labels(child)


title = sys.argv[1]
for application in pyatspi.Registry.getDesktop(0):
    for window in application or []:
        if window is not None and window.name == title:
            for label in labels(window):
                extents = label.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
                print(f"{extents.x} {extents.y} {label.name}")
            sys.exit(0)
sys.exit(f"no window titled {title}")
