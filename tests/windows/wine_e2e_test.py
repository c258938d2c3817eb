#!/usr/bin/env python3
"""The Windows program from its zip, unpacked into a fresh folder and run under Wine, in Korean,
on an X server of its own (Xvfb) with no window manager, as Wine places and frames the windows
itself as Windows does (see wine-run): both windows titled, placed and
with the program's icon, month 2's three bars, the boxes for a bad month and for a month without records, a pasted line
of Hangul read in code page 949 bytes, a long paste's dialog with the program's icon in its title
bar, and a clean exit when the data window closes.

The windows' frames are drawn by Wine as Windows draws them, so the X screen shows each window's
Windows rectangle; a probe inside Wine (window_probe.exe) tells that rectangle, the client area
and the resize borders that Windows 10 and later leave invisible. The place a window was given
is its visible frame: the rectangle less those borders (left, right and bottom).

The boxes are Qt's; on Windows Ctrl+C copies a box's title, text and buttons to the clipboard,
which Wine hands on to X: that is how the test reads them.

Usage: wine_e2e_test.py WINE_RUN ZIP WINDOW_PROBE
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from Xlib import X, display as xdisplay  # noqa: E402

from e2e_test import check_program_icon  # noqa: E402
from xclient import XClient  # noqa: E402
from xsession import (MEMO, PATIENCE, Display, assert_in_ratio, chart_bars,  # noqa: E402
                      run_month, wait_for)

# Where the windows go: the data window at the top left, the chart window just right of it,
# each with its stored outer size, as on Linux.
PLACES = {"FrmMain": (0, 0, 346, 409), "FrmSub": (350, 0, 574, 414)}
INPUT_ERROR = "입력오류입당"
NO_DATA = "데이터가 없네용ㅡ.ㅡ"
# A record of month 9 behind two Hangul syllables: the month sits in bytes 10-11 only when each
# syllable counts two bytes, as in code page 949 (in UTF-8 it would be three, in UTF-16 one).
HANGUL_RECORD = "가나.|06|09|33| "


# Enough records that their paste goes on behind its dialog for a while under Wine, too.
LONG_PASTE = "".join(f"{i % 1000:03d}..|06|06|{i % 90 + 10:02d}| \n" for i in range(200_000))
PROGRESS_TITLE = "붙여넣기"


class WineDisplay(Display):
    """The X server, with the windows' client areas as Windows places them inside its frames."""

    def __init__(self):
        # A manager would not manage Wine's windows, but it would take the X focus whenever
        # a window that held it goes, as a box does, and keep the keys from the one Windows
        # made the foreground window.
        super().__init__(wm=None)
        self.titles = {}
        self.probe_command = None

    def probe(self, title):
        probed = self.probe_if_there(title)
        assert probed is not None, f"Windows knows no window titled {title!r}"
        return probed

    def probe_if_there(self, title):
        """What the probe tells of the window titled `title`, or None while there is none."""
        result = subprocess.run(self.probe_command + [title], env=self.wine_env,
                                capture_output=True, timeout=60)
        if result.returncode == 1:
            return None
        result.check_returncode()
        return dict((line.split()[0], [int(n) for n in line.split()[1:]])
                    for line in result.stdout.decode().splitlines() if line.strip())

    def find_window(self, title):
        window = super().find_window(title)
        self.titles[window] = title
        return window

    def click_to_type(self, window, x, y):
        """As for any X program, but no X window manager passes the focus on: Wine makes the
        window Windows' foreground window, the one that takes the keys X hands to any of
        Wine's windows, and sets the X focus on it as it becomes the foreground window (or,
        where it already is, X keeps handing the keys to it)."""
        self.click(window, x, y)
        seen = {}

        def focused():
            seen["foreground"] = self.probe(self.titles[window])["foreground"] == [1]
            seen["x focus"] = self.x("xdotool", "getwindowfocus", check=False).strip()
            return seen["foreground"]
        try:
            wait_for(f"window {window} to be the foreground window", focused, timeout=PATIENCE)
        except AssertionError as error:
            raise AssertionError(f"{error}: {seen}") from None

    def frame(self, window):
        """The X window's own place and size: no X window manager frames Wine's windows (see
        wine-run), and Windows' frame is drawn inside them; None for a window Wine did not make
        override-redirect (one it would leave to a window manager)."""
        info = self.x("xwininfo", "-id", window)
        if not re.search(r"Override Redirect State:\s+yes", info):
            return None
        value = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                value("Height"))

    def client_origin(self, window):
        left, top, _, _ = self.probe(self.titles[window])["client"]
        return left, top

    def click(self, window, x, y):
        left, top = self.client_origin(window)
        self.x("xdotool", "mousemove", str(left + x), str(top + y), "click", "1")


def visible_frame(probed):
    left, top, width, height = probed["window"]
    border = probed["border"][0]
    return (left + border, top, width - 2 * border, height - border)


def clipboard_text(display_name, timeout=5.0):
    """The text the CLIPBOARD's owner gives for UTF8_STRING, or None."""
    d = xdisplay.Display(display_name)
    try:
        window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        target = d.intern_atom("MONTHCHART_CLIPBOARD")
        window.convert_selection(d.intern_atom("CLIPBOARD"), d.intern_atom("UTF8_STRING"), target,
                                 X.CurrentTime)
        d.flush()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while d.pending_events():
                event = d.next_event()
                if event.type == X.SelectionNotify:
                    if event.property == X.NONE:
                        return None
                    value = window.get_full_property(target, X.AnyPropertyType)
                    return value.value.decode("utf-8", errors="replace") if value else None
            time.sleep(0.02)
        return None
    finally:
        d.close()


def read_box(display, client, title):
    """Finds the box titled `title`, copies its texts with Ctrl+C, closes it with Enter and
    returns what it said (its message)."""
    box = display.find_window(title)
    # The clipboard first holds a text of the test's own, so that what an earlier box copied
    # is never taken for this one's texts however late the copy comes.
    owner = client.offer_text("CLIPBOARD", "the test's own")
    wait_for("Wine to ask the new owner of the clipboard", lambda: owner.requests)
    display.x("xdotool", "key", "--window", box, "ctrl+c")
    copied = wait_for(f"the texts of the box {title!r}", lambda: (
        lambda text: text if text and "---" in text else None)(
            clipboard_text(display.env["DISPLAY"])))
    display.x("xdotool", "key", "Return")
    wait_for(f"the box {title!r} to close", lambda: not display.x(
        "xdotool", "search", "--onlyvisible", "--name", f"^{title}$", check=False).strip())
    parts = [p.strip() for p in copied.replace("\r\n", "\n").split("---------------------------")]
    parts = [p for p in parts if p]
    # title, message, buttons
    assert len(parts) >= 3 and parts[0] == title, copied
    return parts[1], parts[2]


def main():
    wine_run, zip_path, probe = sys.argv[1], sys.argv[2], sys.argv[3]
    if shutil.which("wine") is None:
        raise SystemExit("Wine is not installed (Debian packages wine, wine64): cannot run")
    with tempfile.TemporaryDirectory() as scratch:
        # Any folder will do: unpack where nothing else of Qt or the compiler is.
        with zipfile.ZipFile(zip_path) as archive:
            archive.extractall(os.path.join(scratch, "unpacked"))
        programs = [os.path.join(root, f) for root, _, files in
                    os.walk(os.path.join(scratch, "unpacked")) for f in files
                    if f == "monthchart.exe"]
        assert len(programs) == 1, programs
        display = WineDisplay()
        prefix = os.path.join(scratch, "wine")
        env = dict(display.env, MONTHCHART_WINEPREFIX=prefix, WINEPREFIX=prefix,
                   MONTHCHART_WINEPATH="")  # the zip's own DLLs only
        env.pop("WAYLAND_DISPLAY")
        env.pop("XDG_SESSION_TYPE")
        # The probe is the tree's, with the tree's DLLs.
        display.wine_env = {k: v for k, v in env.items() if k != "MONTHCHART_WINEPATH"}
        display.probe_command = [wine_run, probe]
        app = None
        client = XClient(env["DISPLAY"])
        try:
            # A first start makes the Wine prefix; the program's start is what is timed below.
            subprocess.run([wine_run, "cmd", "/c", "exit"], env=env, check=True,
                           capture_output=True, timeout=120)
            app = subprocess.Popen([wine_run, programs[0]], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT)
            windows = {title: display.find_window(title) for title in PLACES}

            def placed():
                return {t: (visible_frame(display.probe(t)), display.probe(t)["window"],
                            display.frame(w)) for t, w in windows.items()}
            try:
                # The visible frame where the window was put, and the X screen showing the
                # window's Windows rectangle.
                wait_for("both windows in place", lambda: all(
                    frame == PLACES[t] and tuple(rect) == x_frame
                    for t, (frame, rect, x_frame) in placed().items()))
            except AssertionError:
                raise AssertionError(placed())
            main_window, sub_window = windows["FrmMain"], windows["FrmSub"]
            # The program's icon resource is the windows' icon, as Wine gives it to X.
            check_program_icon(display, main_window, "FrmMain")
            check_program_icon(display, sub_window, "FrmSub")
            for title in ("FrmMain", "FrmSub"):
                assert display.probe(title)["caption_icon"] == [1], f"{title}: no caption icon"

            run_month(display, sub_window, "2")
            heights = chart_bars(display, sub_window, 3, exactly=True)
            assert heights[0] > heights[1] > heights[2], heights
            assert_in_ratio(heights, (70, 50, 20))

            run_month(display, sub_window, "abc")
            message, buttons = read_box(display, client, "오류")
            assert message == INPUT_ERROR, message
            assert "확인" in buttons, f"Qt's button is not in Korean: {buttons!r}"
            # The chart keeps its bars after a refused month.
            assert chart_bars(display, sub_window, 3, exactly=True)

            run_month(display, sub_window, "7")
            message, _ = read_box(display, client, "오류")
            assert message == NO_DATA, message

            # A line of Hangul, pasted from another program at the end of the memo.
            memo_left, memo_top, _, memo_height = MEMO
            display.click_to_type(main_window, memo_left + 40, memo_top + memo_height - 30)
            display.x("xdotool", "key", "ctrl+End")  # the memo's last line is empty
            owner = client.offer_text("CLIPBOARD", HANGUL_RECORD)
            # Wine takes in a new owner of the clipboard by asking it what it offers; until then
            # it would paste what it held (the box's texts copied above).
            wait_for("Wine to ask the new owner of the clipboard", lambda: owner.requests)
            display.x("xdotool", "key", "ctrl+v")
            # What the memo holds now, copied out of it.
            display.x("xdotool", "key", "ctrl+a", "ctrl+c")
            memo = wait_for("the memo's text", lambda: (
                lambda text: text if text and text != HANGUL_RECORD else None)(
                    clipboard_text(display.env["DISPLAY"])))
            assert memo.replace("\r\n", "\n").rstrip("\n").endswith(
                "1234567890123\n" + HANGUL_RECORD), repr(memo)
            run_month(display, sub_window, "9")
            heights = chart_bars(display, sub_window, 1, exactly=True)
            assert len(heights) == 1, heights

            # A long paste from another program: its dialog's caption shows the program's icon,
            # as every window of the program does. Records of a month already shown, at
            # the end, so that the chart keeps its bars for month 9.
            owner = client.offer_text("CLIPBOARD", LONG_PASTE)
            wait_for("Wine to ask the new owner of the clipboard", lambda: owner.requests)
            display.click_to_type(main_window, memo_left + 40, memo_top + 30)
            display.x("xdotool", "key", "ctrl+End", "ctrl+v")
            dialog = wait_for("the long paste's dialog", lambda: display.probe_if_there(
                PROGRESS_TITLE), timeout=10 * PATIENCE)
            assert dialog["caption_icon"] == [1], dialog
            wait_for("the long paste to end", lambda: display.probe_if_there(
                PROGRESS_TITLE) is None, timeout=10 * PATIENCE)

            # Alt+F4, as a Windows user closes a window.
            display.click_to_type(main_window, memo_left + 40, memo_top + 30)
            display.x("xdotool", "key", "alt+F4")
            code = app.wait(PATIENCE)
            app = None
            assert code == 0, f"exit code {code}"
            print("Windows program under Wine: windows placed with their icon, three bars, both"
                  " boxes in Korean, a Hangul record read in code page 949 bytes, clean exit")
        finally:
            client.close()
            if app is not None:
                app.kill()
                print(app.communicate()[0].decode(errors="replace"))
            subprocess.run(["wineserver", "-k"], env=env, check=False, capture_output=True)
            display.close()


if __name__ == "__main__":
    main()
