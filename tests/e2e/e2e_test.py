#!/usr/bin/env python3
"""End-to-end test of the built program under a real X server.

Starts its own Xvfb and openbox (for real window frames), starts the program without naming a
Qt platform, as in a Wayland session with XWayland, and drives it with real X input through
xdotool: both windows must come up where they belong, month 2 must
draw three blue bars in the ratio 70:50:20, an empty month must bring up the error box, and
closing the data window must end the program with exit code 0.

Both windows must carry the program's icon (_NET_WM_ICON), which task bars show.

With --smoke it only starts the program, finds both windows (and, with --wm-class, checks the
class the windows carry, which a desktop entry's StartupWMClass names), checks their icons and
closes the data window, expecting exit code 0: enough to tell that an installed copy starts and
quits cleanly.

Usage: e2e_test.py [--smoke [--wm-class NAME]] PROGRAM [SCREENSHOT.png]
"""
import argparse
import os
import re
import subprocess
import tempfile
import time


def run(*args, env=None, check=True):
    return subprocess.run(args, env=env, check=check, capture_output=True, text=True).stdout


def wait_for(what, probe, timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = probe()
        if result:
            return result
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


class Display:
    """An Xvfb server on a free display number, with openbox managing its windows."""

    def __init__(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        # As in a Wayland session with XWayland, whose compositor is gone: the program must
        # pick X11 by itself, where its windows can place themselves.
        self.env = dict(os.environ, DISPLAY=":" + number, XDG_SESSION_TYPE="wayland",
                        WAYLAND_DISPLAY="monthchart-test-no-compositor")
        self.env.pop("QT_QPA_PLATFORM", None)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the window manager", lambda: "window id" in run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", env=self.env, check=False))

    def x(self, *args, check=True):
        return run(*args, env=self.env, check=check)

    def find_window(self, title):
        def probe():
            ids = self.x("xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$",
                         check=False).split()
            return ids[0] if ids else None
        return wait_for(f"a window titled {title!r}", probe)

    def frame(self, window):
        """Outer frame of a window: (left, top, width, height), the frame included."""
        info = self.x("xwininfo", "-id", window)
        value = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
        extents = self.x("xprop", "-id", window, "_NET_FRAME_EXTENTS")
        left, right, top, bottom = (int(n) for n in re.findall(r"\d+", extents.split("=")[-1]))
        return (value("Absolute upper-left X") - left, value("Absolute upper-left Y") - top,
                value("Width") + left + right, value("Height") + top + bottom)

    def client_origin(self, window):
        info = self.x("xwininfo", "-id", window)
        return (int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1)),
                int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1)))

    def click(self, window, x, y):
        self.x("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")

    def screenshot(self, path):
        self.x("import", "-window", "root", path)

    def close(self):
        for process in (self.wm, self.xvfb):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()


def read_ppm(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                          capture_output=True).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    width, height = int(header.group(1)), int(header.group(2))
    return width, height, data[header.end():]


def blue_columns(path, left, top, width, height):
    """Runs of adjacent columns holding pure-blue pixels in a region, with their blue heights."""
    image_width, _, pixels = read_ppm(path)
    heights = []
    for x in range(left, left + width):
        count = 0
        for y in range(top, top + height):
            i = 3 * (y * image_width + x)
            r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
            if b > 245 and r < 30 and g < 30:  # the front faces; top and side are darker
                count += 1
        heights.append(count)
    runs, start = [], None
    for x, h in enumerate(heights + [0]):
        if h and start is None:
            start = x
        elif not h and start is not None:
            runs.append((start, x - start, max(heights[start:x])))
            start = None
    return runs


def window_class(display, window):
    """The class part of a window's WM_CLASS property."""
    names = re.findall(r'"([^"]*)"', display.x("xprop", "-id", window, "WM_CLASS"))
    return names[-1] if names else None


def chart_bars(display, sub_window, shot):
    """The bars the chart window shows now: runs of pure-blue columns below the blue title,
    wider than the legend's small colour boxes."""
    display.screenshot(shot)
    cx, cy = display.client_origin(sub_window)
    return [run for run in blue_columns(shot, cx + 16, cy + 104 + 25, 537, 225) if run[1] >= 20]


def wait_for_bars(display, sub_window, shot, count):
    def shown():
        found = chart_bars(display, sub_window, shot)
        return found if len(found) == count else None
    try:
        return wait_for(f"{count} blue bars", shown, timeout=10)
    except AssertionError:
        raise AssertionError((f"expected {count} blue bars", chart_bars(display, sub_window, shot)))


def records_in_one_wrapped_line(display, main_window, sub_window):
    """Ten records of month 3 typed as one text line: the memo breaks it after a record's blank,
    never inside one, so at the stored size (two records a display line in the memo's
    fixed-pitch face) month 3 gives five equal bars."""
    display.click(main_window, 32 + 100, 40 + 150)
    display.x("xdotool", "key", "ctrl+End")
    display.x("xdotool", "type", "--delay", "2", "001..|06|03|11| " * 10)
    display.click(sub_window, 16 + 30, 8 + 10)
    display.x("xdotool", "key", "ctrl+a", "3")
    display.click(sub_window, 144 + 37, 8 + 12)
    with tempfile.TemporaryDirectory() as scratch:
        shot = os.path.join(scratch, "month3.png")

        runs = wait_for_bars(display, sub_window, shot, 5)
    heights = [h for _, _, h in runs]
    assert max(heights) - min(heights) <= 1, heights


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


def close_and_expect_clean_exit(display, app, main_window):
    """Closing the data window ends the program, with the chart window still open."""
    display.x("wmctrl", "-i", "-c", main_window)
    code = app.wait(10)
    assert code == 0, f"exit code {code}"


def kill_and_report(app):
    """After a failure: stops the program if it still runs and prints what it wrote."""
    if app is not None:
        app.kill()
        print(app.communicate()[0].decode(errors="replace"))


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


def main():
    parser = argparse.ArgumentParser(description="End-to-end test of the built program.")
    parser.add_argument("--smoke", action="store_true",
                        help="only start, find both windows and close")
    parser.add_argument("--wm-class", help="with --smoke: the window class to expect")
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
        main_window = display.find_window("FrmMain")
        sub_window = display.find_window("FrmSub")
        # The window manager frames the windows shortly after they map; wait for the frames to
        # settle rather than for a fixed time, so a loaded machine does not fail the test.
        expected = {main_window: (0, 0, 346, 409), sub_window: (350, 0, 574, 414)}
        try:
            wait_for("both frames in place", lambda: all(
                display.frame(w) == where for w, where in expected.items()), timeout=10)
        except AssertionError:
            raise AssertionError({title: display.frame(w) for title, w in
                                  (("FrmMain", main_window), ("FrmSub", sub_window))})

        check_program_icon(display, main_window, "FrmMain")
        check_program_icon(display, sub_window, "FrmSub")

        # Month 2: type into the month box, press the run button, and look until the bars show.
        display.click(sub_window, 16 + 30, 8 + 10)
        display.x("xdotool", "type", "--delay", "50", "2")
        display.click(sub_window, 144 + 37, 8 + 12)
        with tempfile.TemporaryDirectory() as scratch:
            shot = os.path.join(scratch, "month2.png")

            runs = wait_for_bars(display, sub_window, shot, 3)
            if screenshot_copy:
                subprocess.run(["convert", shot, "-crop", "924x414+0+0", screenshot_copy], check=True)
        bars = sorted(runs[:3])
        heights = [h for _, _, h in bars]
        assert heights[0] > heights[1] > heights[2], heights
        for h, v in zip(heights, (70, 50, 20)):
            assert abs(h / heights[0] - v / 70) < 0.08, (heights, "not in the ratio 70:50:20")

        # An empty month brings up the error box, titled 오류; Enter closes it.
        display.click(sub_window, 16 + 30, 8 + 10)
        display.x("xdotool", "key", "ctrl+a", "BackSpace")
        display.click(sub_window, 144 + 37, 8 + 12)
        box = display.find_window("오류")
        display.x("xdotool", "windowactivate", "--sync", box, check=False)
        display.x("xdotool", "key", "Return")
        wait_for("the error box to close", lambda: not display.x(
            "xdotool", "search", "--onlyvisible", "--name", "^오류$", check=False).strip())

        records_in_one_wrapped_line(display, main_window, sub_window)

        close_and_expect_clean_exit(display, app, main_window)
        app = None
        print("end-to-end: windows placed, three bars drawn, error box shown, a wrapped line of"
              " records read per display line, clean exit")
    finally:
        kill_and_report(app)
        display.close()


if __name__ == "__main__":
    main()
