"""Does to the program's windows what an assistive tool can do through AT-SPI, where no X11 tool reaches
them (a native Wayland window): waits for a window, presses a button, types into a field.
Usage: reader_actions.py wait TITLE [SECONDS] | press TITLE BUTTON | type TITLE FIELD TEXT"""
import sys
import time

import pyatspi


def window(title, seconds=30):
    deadline = time.monotonic() + seconds
    while True:
        for application in pyatspi.Registry.getDesktop(0):
            for candidate in application or []:
                if candidate is not None and candidate.name == title:
                    return candidate
        if time.monotonic() >= deadline:
            sys.exit(f"no window titled {title}")
        time.sleep(0.1)


def control(window_title, name, roles):
    found = pyatspi.findDescendant(
        window(window_title), lambda node: node is not None and node.name == name and node.getRole() in roles)
    if found is None:
        sys.exit(f"no control named {name} in {window_title}")
    return found


command, title, *rest = sys.argv[1:]
if command == "wait":
    window(title, float(rest[0]) if rest else 30)
elif command == "press":
    control(title, rest[0], [pyatspi.ROLE_PUSH_BUTTON]).queryAction().doAction(0)
elif command == "type":
    control(title, rest[0], [pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY]).queryEditableText().setTextContents(rest[1])
else:
    sys.exit(__doc__)
