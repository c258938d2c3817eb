#!/usr/bin/python3
"""What a screen reader on the Linux desktop gets from the built program, through AT-SPI.

Runs inside its own D-Bus session (start it with dbus-run-session): starts an X server with a
window manager (the end-to-end test's), the accessibility bus, and the program with Qt's AT-SPI
bridge switched on, then reads the program's accessible tree as a screen reader does: both
windows, the month box, the run button and the chart with their roles and names. After month 2
is typed and run with real X input, the chart must announce its new description once.

Usage: dbus-run-session -- /usr/bin/python3 screen_reader_test.py PROGRAM
(Debian's own Python, for its pyatspi.)
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from e2e_test import (Display, close_and_expect_clean_exit, kill_and_report,  # noqa: E402
                      wait_for, wait_for_frames)
from xclient import XClient  # noqa: E402
from xsession import PATIENCE  # noqa: E402

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
DESCRIPTION_CHANGED = "object:property-change:accessible-description"


def find(accessible, role, name=None):
    """The first accessible below `accessible` (itself included) with that role (a pyatspi
    ROLE_ constant: the roles' names differ between AT-SPI releases) and name."""
    if accessible is None:
        return None
    if accessible.getRole() == role and (name is None or accessible.name == name):
        return accessible
    for i in range(accessible.childCount):
        found = find(accessible.getChildAtIndex(i), role, name)
        if found is not None:
            return found
    return None


def drain():
    """Lets the AT-SPI client take in what the bus has brought so far."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def main():
    program = os.path.abspath(sys.argv[1])
    assert os.environ.get("DBUS_SESSION_BUS_ADDRESS"), "run under dbus-run-session"
    display = Display()
    bus = app = None
    try:
        bus = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=display.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.environ["DISPLAY"] = display.env["DISPLAY"]  # for the AT-SPI client in this process
        import pyatspi

        # The program sends a notice only to listeners it knows of. A screen reader listens from
        # before the program starts, as here: the program then learns of the listener from the
        # registry as it starts, before it answers anything. A listener registered later is told
        # to the program by the registry, a process of its own, whose word may come after a
        # click on a loaded machine.
        heard = []
        pyatspi.Registry.registerEventListener(
            lambda event: heard.append((event.source.name, event.source.description)),
            DESCRIPTION_CHANGED)

        # Qt's bridge otherwise waits for the desktop to say that a screen reader runs.
        bridge_on = dict(display.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        app = subprocess.Popen([program], env=bridge_on, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT)
        main_window = display.find_window("FrmMain")
        sub_window = display.find_window("FrmSub")
        # Typing before the window manager has framed and placed the windows can miss the box.
        wait_for_frames(display, main_window, sub_window)

        desktop = pyatspi.Registry.getDesktop(0)
        name = os.path.basename(program)
        tree = wait_for("the program on the accessibility bus", lambda: next(
            (a for a in (desktop.getChildAtIndex(i) for i in range(desktop.childCount))
             if a is not None and a.name == name), None))
        chart_window = wait_for("the chart window's accessible",
                                lambda: find(tree, pyatspi.ROLE_FRAME, "FrmSub"))
        data_window = find(tree, pyatspi.ROLE_FRAME, "FrmMain")
        assert data_window is not None, "no frame FrmMain"
        assert find(chart_window, pyatspi.ROLE_TEXT, "월") is not None, "no month box named 월"
        assert find(chart_window, pyatspi.ROLE_PUSH_BUTTON, "실행") is not None, "no push button 실행"
        assert find(data_window, pyatspi.ROLE_TEXT, "데이터") is not None, "no memo named 데이터"
        chart = find(chart_window, pyatspi.ROLE_CHART, "TChart")
        assert chart is not None, "no chart named TChart"
        assert chart.description == "0 bars", chart.description
        # What the program told of its start came before its answers above: only the click's
        # notice is still to come.
        drain()
        heard.clear()

        display.click_to_type(sub_window, 16 + 30, 8 + 10)
        display.x("xdotool", "type", "--delay", "50", "2")
        # With the bridge on, Qt holds each key until the registry has said whether a screen
        # reader takes it (or a tenth of a second has gone), while a click goes through at once:
        # on a starved machine the click would run the chart before the month is in the box.
        month_box = find(chart_window, pyatspi.ROLE_TEXT, "월")
        wait_for("the month typed into the month box",
                 lambda: month_box.queryText().getText(0, -1) == "2", interval=0.05)
        display.click(sub_window, 144 + 37, 8 + 12)
        wait_for("the chart's notice", lambda: drain() or heard, interval=0.05)
        # One click, one notice, not one per bar. Once the program has handled the click, what it
        # told the bus of it comes to this client before its answer to a question asked after.
        client = XClient(display.env["DISPLAY"])
        try:
            assert client.handled(sub_window, PATIENCE), "the program does not answer"
        finally:
            client.close()
        assert chart.description == "3 bars: 70, 50, 20", chart.description
        drain()
        assert heard == [("TChart", "3 bars: 70, 50, 20")], heard

        close_and_expect_clean_exit(display, app, main_window)
        app = None
        print("screen reader: windows, controls and chart read; the chart announced its bars")
    finally:
        kill_and_report(app)
        if bus is not None:
            bus.terminate()
            bus.wait(5)
        display.close()


if __name__ == "__main__":
    main()
