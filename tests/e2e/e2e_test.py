#!/usr/bin/env python3
"""End-to-end test of the built program under a real X server.

Starts its own Xvfb and openbox (for real window frames), starts the program, and drives it
with real X input through xdotool: both windows must come up where they belong, month 2 must
draw three blue bars in the ratio 70:50:20, an empty month must bring up the error box, and
closing the data window must end the program with exit code 0.

Both windows must carry the program's icon (_NET_WM_ICON), which task bars show, and a typed
line of ten records must wrap into display lines that each read as a record.

With --empty-clipboard nothing owns CLIPBOARD or PRIMARY, as on a desktop where nothing has
been copied yet: Ctrl+V, Shift+Insert, Ctrl+Shift+Insert and a middle click in the memo and in
the month box, and the same keys and click on a shown error box, must leave the program running
and answering, month 2 must still draw 70:50:20, and a text then offered on each is pasted.

With --smoke it only starts the program, finds both windows (and, with --wm-class, checks the
class the windows carry, which a desktop entry's StartupWMClass names), checks their icons and
closes the data window, expecting exit code 0: enough to tell that an installed copy starts and
quits cleanly.

Usage: e2e_test.py [--smoke [--wm-class NAME] | --empty-clipboard] PROGRAM [SCREENSHOT.png]

--empty-clipboard needs python-xlib (Debian's python3-xlib).
"""
import argparse
import os
import re
import subprocess

from xsession import (MEMO, MONTH_BOX_CENTRE, PATIENCE, RUN_BUTTON_CENTRE, Display,
                      assert_in_ratio, chart_bars, kill_and_report, run_month, wait_for)

SELECTIONS = ("CLIPBOARD", "PRIMARY")


def window_class(display, window):
    """The class part of a window's WM_CLASS property."""
    names = re.findall(r'"([^"]*)"', display.x("xprop", "-id", window, "WM_CLASS"))
    return names[-1] if names else None


def window_icons(display, window):
    """The pictures of a window's _NET_WM_ICON, which task bars show: {(width, height): ARGB}."""
    text = display.x("xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON")
    if "=" not in text:
        return {}
    numbers = [int(n) for n in text.split("=", 1)[1].split(",")]
    icons = {}
    while len(numbers) >= 2:
        width, height = numbers[0], numbers[1]
        icons[(width, height)] = numbers[2:2 + width * height]
        numbers = numbers[2 + width * height:]
    return icons


def check_program_icon(display, window, title):
    """The window carries the program's icon: its largest picture shows the icon's opaque
    pure-blue bar fronts."""
    icons = window_icons(display, window)
    assert icons, f"{title} has no _NET_WM_ICON"
    largest = max(icons, key=lambda size: size[0] * size[1])
    assert 0xFF0000FF in icons[largest], f"{title}'s icon {largest} shows no blue bar"


def records_in_one_wrapped_line(display, main_window, sub_window):
    """Ten records of month 3 typed as one text line: the memo breaks it after a record's blank,
    never inside one, so at the stored size (two records a display line in the memo's
    fixed-pitch face) month 3 gives five equal bars."""
    memo_left, memo_top, _, memo_height = MEMO
    display.click_to_type(main_window, memo_left + 40, memo_top + memo_height - 30)
    display.x("xdotool", "key", "ctrl+End")
    display.x("xdotool", "type", "--delay", "2", "001..|06|03|11| " * 10)
    run_month(display, sub_window, "3")
    heights = chart_bars(display, sub_window, 5, exactly=True)
    assert max(heights) - min(heights) <= 1, heights


def close_and_expect_clean_exit(display, app, main_window):
    """Closing the data window ends the program, with the chart window still open."""
    display.x("wmctrl", "-i", "-c", main_window)
    code = app.wait(PATIENCE)
    assert code == 0, f"exit code {code}"


def destroyed(display, app):
    """The data window destroyed by another program (xdotool windowclose) ends the program, as
    closing it does: a program left without its data window could not be ended by the user."""
    main_window = display.find_window("FrmMain")
    display.find_window("FrmSub")
    display.x("xdotool", "windowclose", main_window)
    code = app.wait(PATIENCE)
    assert code == 0, f"exit code {code}"
    print("destroyed: the data window destroyed by another program ended the program")


def smoke(display, app, wm_class):
    main_window = display.find_window("FrmMain")
    sub_window = display.find_window("FrmSub")
    if wm_class is not None:
        for window in (main_window, sub_window):
            assert window_class(display, window) == wm_class, window_class(display, window)
    check_program_icon(display, main_window, "FrmMain")
    check_program_icon(display, sub_window, "FrmSub")
    close_and_expect_clean_exit(display, app, main_window)
    print("smoke: both windows shown with the program's icon, clean exit")


def wait_for_frames(display, main_window, sub_window):
    """The window manager frames the windows shortly after they map; wait for the frames to
    settle rather than for a fixed time, so a loaded machine does not fail the test."""
    expected = {main_window: (0, 0, 346, 409), sub_window: (350, 0, 574, 414)}
    try:
        wait_for("both frames in place", lambda: all(
            display.frame(w) == where for w, where in expected.items()))
    except AssertionError:
        raise AssertionError({title: display.frame(w) for title, w in
                              (("FrmMain", main_window), ("FrmSub", sub_window))})


def empty_clipboard(display, app):
    from xclient import XClient  # python-xlib: only this case needs it

    main_window = display.find_window("FrmMain")
    sub_window = display.find_window("FrmSub")
    wait_for_frames(display, main_window, sub_window)
    client = XClient(display.env["DISPLAY"])
    try:
        empty_clipboard_pastes(display, app, client, main_window, sub_window)
    finally:
        client.close()
    close_and_expect_clean_exit(display, app, main_window)
    print("end-to-end, empty clipboard: no paste took anything or broke the program; month 2 "
          "still 70:50:20; offered text pasted")


def empty_clipboard_pastes(display, app, client, main_window, sub_window):
    memo_left, memo_top, _, memo_height = MEMO
    # Below the last of the seven initial lines: a left click there puts the caret at the end.
    below_text = (memo_left + 40, memo_top + memo_height - 30)

    def answers(what, windows):
        for window in windows:
            # A program that hangs, not one that is slow: on a loaded machine an answer can take
            # seconds.
            handled = client.handled(window, PATIENCE)
            code = app.poll()
            assert code is None, f"the program ended (exit code {code}) after {what}"
            assert handled, f"no answer to a ping within {PATIENCE:.0f} s after {what}"

    def paste_into_nothing(what, window, where, *xdotool):
        """Places the caret with a left click, drops every owner and pastes."""
        display.click_to_type(window, *where)
        client.drop_selections()
        owners = [client.selection_owner(name) for name in SELECTIONS]
        assert owners == [0, 0], f"before {what}: CLIPBOARD and PRIMARY owned by {owners}"
        display.x("xdotool", *xdotool)
        answers(what, (main_window, sub_window))

    keys = (("Ctrl+V", "key", "ctrl+v"), ("Shift+Insert", "key", "shift+Insert"),
            ("Ctrl+Shift+Insert", "key", "ctrl+shift+Insert"), ("a middle click", "click", "2"))
    for place, window, where in (("memo", main_window, below_text),
                                 ("month box", sub_window, MONTH_BOX_CENTRE)):
        for what, *xdotool in keys:
            paste_into_nothing(f"{what} in the {place}", window, where, *xdotool)

    # The month box is empty, so the run button brings up the error box; pastes on it, and in
    # the memo, which the box does not block, change nothing and the box waits for Return.
    display.click(sub_window, *RUN_BUTTON_CENTRE)
    box = display.find_window("오류")
    display.x("xdotool", "windowactivate", "--sync", box, check=False)
    geometry = dict(line.split("=") for line in display.x(
        "xdotool", "getwindowgeometry", "--shell", box).split())
    on_text = (int(geometry["WIDTH"]) // 2, int(geometry["HEIGHT"]) // 3)  # the box's text
    for what, *xdotool in keys:
        client.drop_selections()
        display.x("xdotool", "mousemove", "--window", box, *map(str, on_text))
        display.x("xdotool", *xdotool)
        answers(f"{what} on the error box", (main_window, sub_window, box))
    for what, *xdotool in keys:
        paste_into_nothing(f"{what} in the memo under the error box", main_window, below_text,
                           *xdotool)
    assert display.x("xdotool", "search", "--onlyvisible", "--name", "^오류$", check=False).split() \
        == [box], "the error box went away without being answered"
    display.x("xdotool", "windowactivate", "--sync", box, check=False)
    display.x("xdotool", "key", "Return")
    wait_for("the error box to close", lambda: not display.x(
        "xdotool", "search", "--onlyvisible", "--name", "^오류$", check=False).strip())

    run_month(display, sub_window, "2")
    assert_in_ratio(chart_bars(display, sub_window, 3), (70, 50, 20))

    # Offered text does arrive, so the keys and clicks above did reach the paste: a record
    # pasted with Ctrl+V at the memo's end, then month 2 pasted into the emptied month box with a
    # middle click (emptied without selecting, which would take PRIMARY over).
    client.drop_selections()
    client.offer_text("CLIPBOARD", "009..|06|02|40| \n")
    display.click_to_type(main_window, *below_text)
    display.x("xdotool", "key", "ctrl+v")
    display.click_to_type(sub_window, *MONTH_BOX_CENTRE)
    display.x("xdotool", "key", "End", "BackSpace", "BackSpace", "BackSpace")
    client.drop_selections()
    client.offer_text("PRIMARY", "2")
    display.x("xdotool", "click", "2")
    display.click(sub_window, *RUN_BUTTON_CENTRE)
    assert_in_ratio(chart_bars(display, sub_window, 4), (70, 50, 20, 40))
    answers("the pastes of offered text", (main_window, sub_window))


def main():
    parser = argparse.ArgumentParser(description="End-to-end test of the built program.")
    parser.add_argument("--smoke", action="store_true",
                        help="only start, find both windows and close")
    parser.add_argument("--wm-class", help="with --smoke: the window class to expect")
    parser.add_argument("--destroyed", action="store_true",
                        help="the data window destroyed by another program")
    parser.add_argument("--empty-clipboard", action="store_true",
                        help="pastes with nothing owning the clipboard or the selection")
    parser.add_argument("program")
    parser.add_argument("screenshot", nargs="?")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    screenshot_copy = args.screenshot
    display = Display()
    app = None
    try:
        app = subprocess.Popen([program], env=display.env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT)
        if args.smoke:
            smoke(display, app, args.wm_class)
            app = None
            return
        if args.destroyed:
            destroyed(display, app)
            app = None
            return
        if args.empty_clipboard:
            empty_clipboard(display, app)
            app = None
            return
        main_window = display.find_window("FrmMain")
        sub_window = display.find_window("FrmSub")
        wait_for_frames(display, main_window, sub_window)
        check_program_icon(display, main_window, "FrmMain")
        check_program_icon(display, sub_window, "FrmSub")

        # Month 2: type into the month box, press the run button, and look until the bars show.
        display.click_to_type(sub_window, *MONTH_BOX_CENTRE)
        display.x("xdotool", "type", "--delay", "50", "2")
        display.click(sub_window, *RUN_BUTTON_CENTRE)
        heights = chart_bars(display, sub_window, 3, keep=screenshot_copy)
        assert heights[0] > heights[1] > heights[2], heights
        assert_in_ratio(heights, (70, 50, 20))

        # An empty month brings up the error box, titled 오류; Enter closes it.
        run_month(display, sub_window, "")
        box = display.find_window("오류")
        display.x("xdotool", "windowactivate", "--sync", box, check=False)
        display.x("xdotool", "key", "Return")
        wait_for("the error box to close", lambda: not display.x(
            "xdotool", "search", "--onlyvisible", "--name", "^오류$", check=False).strip())

        records_in_one_wrapped_line(display, main_window, sub_window)

        close_and_expect_clean_exit(display, app, main_window)
        app = None
        print("end-to-end: windows placed with their icons, three bars drawn, error box shown, a"
              " wrapped line of records read per display line, clean exit")
    finally:
        kill_and_report(app)
        display.close()


if __name__ == "__main__":
    main()
