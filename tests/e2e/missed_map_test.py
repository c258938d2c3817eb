#!/usr/bin/env python3
"""A window manager that was already running when the program started, but that lets the first
request to map each window go unanswered, as openbox may while it settles on a loaded machine:
both windows must still show. The manager is a client of the test's own, in a real X server: it
takes the screen's map and configure requests, drops the first map request of each window and
grants every later one.

Needs python-xlib (Debian's python3-xlib).

Usage: missed_map_test.py PROGRAM
"""
import os
import subprocess
import sys

from Xlib import X, Xatom, display as xdisplay

from xsession import PATIENCE, Display, wait_for

TITLES = ("FrmMain", "FrmSub")
NORMAL_STATE = 1


class MissingManager:
    """Manages the screen, but for the first map request of each window."""

    def __init__(self, name):
        self.display = xdisplay.Display(name)
        root = self.display.screen().root
        root.change_attributes(event_mask=X.SubstructureRedirectMask)
        check = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        check_atom = self.display.intern_atom("_NET_SUPPORTING_WM_CHECK")
        for window in (root, check):
            window.change_property(check_atom, Xatom.WINDOW, 32, [check.id])
        self.wm_state = self.display.intern_atom("WM_STATE")
        self.missed = set()  # windows whose first map request went unanswered
        self.display.sync()

    def serve(self):
        """Answers the requests that have come in so far."""
        while self.display.pending_events():
            event = self.display.next_event()
            if event.type == X.MapRequest:
                if event.window.id in self.missed:
                    event.window.change_property(self.wm_state, self.wm_state, 32,
                                                 [NORMAL_STATE, X.NONE])
                    event.window.map()
                else:
                    self.missed.add(event.window.id)
            elif event.type == X.ConfigureRequest:
                asked = {key: getattr(event, key) for key in ("x", "y", "width", "height")}
                event.window.configure(**asked)
        self.display.sync()

    def viewable(self, title):
        for window_id in self.missed:
            window = self.display.create_resource_object("window", window_id)
            name = window.get_full_property(self.display.intern_atom("_NET_WM_NAME"),
                                            self.display.intern_atom("UTF8_STRING"))
            if name is not None and name.value.decode() == title:
                return window.get_attributes().map_state == X.IsViewable
        return False


def main():
    program = os.path.abspath(sys.argv[1])
    display = Display(wm=None)
    manager = MissingManager(display.env["DISPLAY"])
    app = subprocess.Popen([program], env=display.env)
    try:
        # The program maps each window once at start; asked again only by a program that sees
        # it was missed. A minute: the program asks again within seconds.
        def shown():
            manager.serve()
            assert app.poll() is None, f"the program ended ({app.returncode})"
            return all(manager.viewable(title) for title in TITLES)
        wait_for("both windows to show after the manager missed their first map", shown)
        print(f"both windows shown; first map requests missed: {len(manager.missed)}")
    finally:
        app.terminate()
        try:
            app.wait(5)
        except subprocess.TimeoutExpired:
            app.kill()
        display.close()


if __name__ == "__main__":
    main()
