#!/usr/bin/env python3
"""Frame reports as the program reads them, in a real X server with no window manager: a client
of the test's own sets _NET_FRAME_EXTENTS on the program's windows, as a manager would, and
counts how often each window moves or changes size (ConfigureNotify).

- A report that makes no sense (a negative side, a frame as wide as the screen, a property of
  the wrong length) leaves the windows where they are: no move at all.
- A sensible frame moves each window once, so that its outer frame is where it was (the
  client area inside the reported frame), and the same report again moves nothing.
- A window the user has moved stays where it is when a new frame is reported; the other one is
  placed for it.

Needs python-xlib (Debian's python3-xlib).

Usage: frame_reports_test.py PROGRAM
"""
import os
import subprocess
import sys

from Xlib import X, Xatom, display as xdisplay

from xclient import XClient
from xsession import PATIENCE, Display, wait_for

STORED = {"FrmMain": (0, 0, 346, 409), "FrmSub": (350, 0, 574, 414)}
SCREEN = (1280, 1024)


class Reporter:
    def __init__(self, name):
        self.display = xdisplay.Display(name)
        self.extents = self.display.intern_atom("_NET_FRAME_EXTENTS")

    def window(self, window_id):
        window = self.display.create_resource_object("window", int(window_id, 0))
        window.change_attributes(event_mask=X.StructureNotifyMask)
        self.display.sync()
        return window

    def report(self, window, sides):
        """Sets the window's frame extents: left, right, top, bottom, each a 32-bit number."""
        window.change_property(self.extents, Xatom.CARDINAL, 32, [s & 0xFFFFFFFF for s in sides])
        self.display.sync()

    def moves(self, client, program_windows):
        """{window id: [(x, y, width, height), ...]}: the ConfigureNotify of the moves the program
        made for what it was told so far. It reads a frame report as it comes in and moves its
        window there and then, before it answers a ping that came after the report; with no
        window manager the server moves the window at once. So once the program has answered and
        this connection has made a round trip, every such move has been seen here."""
        for window in program_windows:
            assert client.handled(window, PATIENCE), "the program does not answer"
        self.display.sync()
        seen = {}
        while self.display.pending_events():
            event = self.display.next_event()
            if event.type == X.ConfigureNotify:
                seen.setdefault(event.window.id, []).append(
                    (event.x, event.y, event.width, event.height))
        return seen


def client_rect(display, window):
    x, y = display.client_origin(window)
    return (x, y) + display.client_size(window)


def main():
    program = os.path.abspath(sys.argv[1])
    display = Display(wm=None)
    app = None
    try:
        app = subprocess.Popen([program], env=display.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.STDOUT)
        found = {title: display.find_window(title) for title in STORED}
        # No frame yet: the client areas take the stored outer rectangles.
        wait_for("the windows in their places", lambda: all(
            client_rect(display, found[t]) == STORED[t] for t in STORED))
        reporter = Reporter(display.env["DISPLAY"])
        client = XClient(display.env["DISPLAY"])
        windows = {title: reporter.window(found[title]) for title in STORED}
        settled_moves = lambda: reporter.moves(client, found.values())
        settled_moves()  # whatever was under way

        for what, sides in (("a negative side", [-4, 4, 20, 4]),
                            ("a frame as wide as the screen", [SCREEN[0], 0, 20, 4]),
                            ("a frame as high as the screen", [4, 4, SCREEN[1], 0]),
                            ("three sides only", [4, 4, 20])):
            for window in windows.values():
                reporter.report(window, sides)
            moved = settled_moves()
            assert not moved, f"{what}: the windows moved {moved}"
            for title in STORED:
                assert client_rect(display, found[title]) == STORED[title], (what, title)

        frame = (4, 4, 20, 4)  # left, right, top, bottom

        def inside(outer):
            left, top, width, height = outer
            return (left + frame[0], top + frame[2], width - frame[0] - frame[1],
                    height - frame[2] - frame[3])

        for window in windows.values():
            reporter.report(window, frame)
        moved = settled_moves()
        for title, window in windows.items():
            assert len(moved.get(window.id, [])) == 1, f"{title} moved {moved.get(window.id)}"
            assert client_rect(display, found[title]) == inside(STORED[title]), title
        for window in windows.values():
            reporter.report(window, frame)
        moved = settled_moves()
        assert not moved, f"the same report again: the windows moved {moved}"

        # The user moves the chart window (as a window manager does for a drag); then a new
        # frame comes: only the data window is placed for it.
        display.x("xdotool", "windowmove", found["FrmSub"], "500", "300")
        wait_for("the chart window moved",
                 lambda: display.client_origin(found["FrmSub"]) == (500, 300))
        settled_moves()
        frame = (2, 2, 30, 2)
        for window in windows.values():
            reporter.report(window, frame)
        moved = settled_moves()
        assert len(moved.get(windows["FrmMain"].id, [])) == 1, moved
        assert client_rect(display, found["FrmMain"]) == inside(STORED["FrmMain"])
        assert windows["FrmSub"].id not in moved, f"the moved chart window moved again: {moved}"
        assert display.client_origin(found["FrmSub"]) == (500, 300)
        app.terminate()
        app.wait(10)
        app = None
        print("frame reports: nonsense moved nothing; a frame moved each window once into place, "
              "a repeat nothing; the window the user moved stayed")
    finally:
        if app is not None:
            app.kill()
        display.close()


if __name__ == "__main__":
    main()
