#!/usr/bin/env python3
"""The windows' outer frames under real window managers, in a real X server (Xvfb).

The data window's outer frame must be at (0, 0) with its stored outer size 346 x 409 and the
chart window's at (350, 0) with 574 x 414, frame and title bar included, however the window
manager comes to frame them:

  together  the manager and the program start at the same moment, as a session's autostart
            does, several times over: the frame may come before the windows map or after
  replace   the manager is replaced by another one (--replace) while the program runs; a window
            the user has moved stays where the user put it
  scale     QT_SCALE_FACTOR 1, 1.25, 1.5 and 2: each of the frame's left, top, width and height
            is the stored one times the factor, rounded to the nearest pixel (halves up)

Usage: frames_test.py --wm NAME [--runs N] {together,replace,scale} PROGRAM
Exits with 77 (skipped) when the window manager is not installed.
"""
import argparse
import os
import subprocess
import sys
import tempfile

from xclient import XClient
from xsession import PATIENCE, WINDOW_MANAGERS, Display, installed_window_managers, wait_for

STORED = {"FrmMain": (0, 0, 346, 409), "FrmSub": (350, 0, 574, 414)}
SKIPPED = 77


def scaled(frame, factor):
    """Each of left, top, width and height times the factor, rounded to the nearest pixel."""
    return tuple(int(v * factor + 0.5) for v in frame)


def start(display, program):
    # What the program writes goes to a file, told when a test fails.
    output = tempfile.TemporaryFile()
    app = subprocess.Popen([program], env=display.env, stdout=output, stderr=subprocess.STDOUT)
    app.output = output
    return app


def program_output(app):
    app.output.seek(0)
    return app.output.read()[-4000:].decode(errors="replace")


def windows(display, app):
    try:
        return {title: display.find_window(title) for title in STORED}
    except AssertionError as failure:
        code = app.poll()
        for title in STORED:
            for window in display.x("xdotool", "search", "--name", f"^{title}$",
                                    check=False).split():
                print(f"{title} ({window}):", display.x("xwininfo", "-id", window, check=False),
                      display.x("xprop", "-id", window, "WM_STATE", "_NET_WM_STATE",
                                "_NET_FRAME_EXTENTS", check=False), flush=True)
        print(display.x("xprop", "-root", "_NET_CLIENT_LIST", "_NET_SUPPORTING_WM_CHECK",
                        check=False), flush=True)
        raise AssertionError(f"{failure} (the program {'runs' if code is None else f'ended: {code}'};"
                             f" it wrote:\n{program_output(app)}\nthe window managers wrote:\n"
                             f"{display.manager_output()})")


def frames(display, found):
    return {title: display.frame(window) for title, window in found.items()}


def expect_frames(display, found, expected, what):
    """Waits until every window's outer frame is as expected; then, once the program has handled
    all it was told meanwhile (a late move of its own would have been asked for by then), checks
    that it is so still, waiting again for a manager that restarts, as kwin_x11 may on a loaded
    machine, and unframes the windows for a moment to frame them anew."""
    def in_place():
        return all(display.frame(found[t]) == f for t, f in expected.items())

    client = XClient(display.env["DISPLAY"])
    try:
        for moment in ("", " once the program had handled all it was told"):
            try:
                wait_for(what + moment, in_place)
            except AssertionError:
                raise AssertionError(f"{what}{moment}: frames {frames(display, found)}, "
                                     f"expected {expected}")
            for window in found.values():
                assert client.handled(window, PATIENCE), f"{what}: the program does not answer"
    finally:
        client.close()


def stop(app):
    app.terminate()
    try:
        app.wait(5)
    except subprocess.TimeoutExpired:
        app.kill()


def together(program, wm, runs):
    for run in range(runs):
        display = Display(wm=None)
        app = None
        try:
            # The window manager second, from the same moment: it frames windows that may
            # already be mapped, or not yet.
            app = start(display, program)
            display.start_managing(wm)
            expect_frames(display, windows(display, app), STORED,
                          f"{wm}, started with the program (run {run + 1})")
        finally:
            if app is not None:
                stop(app)
            display.close()
    print(f"{wm}: started with the program {runs} times, both frames in place every time")


def replace(program, wm, successor):
    display = Display(wm=wm)
    app = None
    try:
        app = start(display, program)
        found = windows(display, app)
        expect_frames(display, found, STORED, f"under {wm}")
        check = display.wm_check()
        display.start_wm(successor, replace=True)
        display.wait_for_wm(other_than=check)
        expect_frames(display, found, STORED, f"{successor} replacing {wm}")

        # The user moves the chart window: from then on it is left where the user put it,
        # even when yet another manager frames it anew.
        display.x("xdotool", "windowmove", found["FrmSub"], "420", "300")
        def moved_frame():  # None while unframed, as by a manager taking its frames down
            frame = display.frame(found["FrmSub"])
            return frame if frame is not None and frame[:2] != STORED["FrmSub"][:2] else None

        moved = wait_for("the chart window moved", moved_frame)
        # The program takes the move as the user's once it has handled the move's notice.
        client = XClient(display.env["DISPLAY"])
        try:
            assert client.handled(found["FrmSub"], PATIENCE), "the program does not answer"
        finally:
            client.close()
        check = display.wm_check()
        display.start_wm(wm, replace=True)
        display.wait_for_wm(other_than=check)
        expect_frames(display, found, {"FrmMain": STORED["FrmMain"]}, f"{wm} replacing {successor}")
        after = wait_for("the chart window framed", lambda: display.frame(found["FrmSub"]))
        assert after[:2] != STORED["FrmSub"][:2], \
            f"the chart window, moved by the user to {moved}, went back to {after}"
    finally:
        if app is not None:
            stop(app)
        display.close()
    print(f"{successor} replacing {wm}: both frames placed again; a window moved by the user "
          f"stays where the user put it")


def scale(program, wm):
    for factor in (1, 1.25, 1.5, 2):
        # A screen on which both windows fit at every factor: most managers keep a window that
        # would stand partly off the screen on it, which is theirs to decide.
        display = Display(wm=wm, env={"QT_SCALE_FACTOR": str(factor)}, screen="2560x1600")
        app = None
        try:
            app = start(display, program)
            expected = {title: scaled(frame, factor) for title, frame in STORED.items()}
            expect_frames(display, windows(display, app), expected, f"{wm} at scale {factor}")
        finally:
            if app is not None:
                stop(app)
            display.close()
        print(f"{wm} at scale {factor}: frames {expected}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wm", required=True, choices=sorted(WINDOW_MANAGERS))
    parser.add_argument("--successor", choices=sorted(WINDOW_MANAGERS),
                        help="replace: the manager that takes over")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("case", choices=("together", "replace", "scale"))
    parser.add_argument("program")
    args = parser.parse_args()
    installed = installed_window_managers()
    needed = [args.wm] + ([args.successor] if args.case == "replace" else [])
    missing = [name for name in needed if name not in installed]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        return SKIPPED
    program = os.path.abspath(args.program)
    if args.case == "together":
        together(program, args.wm, args.runs)
    elif args.case == "replace":
        replace(program, args.wm, args.successor)
    else:
        scale(program, args.wm)
    return 0


if __name__ == "__main__":
    sys.exit(main())
