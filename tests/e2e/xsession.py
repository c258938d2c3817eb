"""A real X server for the end-to-end tests: Xvfb on a free display number with a window manager
(openbox unless told otherwise) managing its windows, xdotool and xwininfo around it, and reading
the chart's bars off a screenshot.

Standard library only, so that any Python 3 runs it.
"""
import os
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import time

# Where the controls sit in the two windows' client areas, as the windows store them.
MEMO = (32, 40, 265, 289)  # FrmMain: left, top, width, height
MONTH_BOX_CENTRE = (16 + 30, 8 + 10)  # FrmSub
RUN_BUTTON_CENTRE = (144 + 37, 8 + 12)
CHART_PLOT = (16, 104 + 25, 537, 225)  # where the bars stand, below the blue title


# The window managers the tests know, each as it is started beside a running X server, and
# whether it takes over from a running manager with --replace. xfwm4, kwin_x11 and mutter talk
# to a D-Bus session bus, so they get one of their own.
WINDOW_MANAGERS = {
    "openbox": (["openbox", "--sm-disable"], True),
    "xfwm4": (["dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"], True),
    "icewm": (["icewm"], True),
    "kwin_x11": (["dbus-run-session", "--", "kwin_x11", "--no-kactivities"], True),
    "mutter": (["dbus-run-session", "--", "mutter", "--x11", "--sm-disable"], True),
}


def installed_window_managers():
    """The known window managers that this machine has, in the order above."""
    return [name for name, (command, _) in WINDOW_MANAGERS.items()
            if shutil.which(command[command.index("--") + 1] if "--" in command else command[0])]


def run(*args, env=None, check=True):
    result = subprocess.run(args, env=env, capture_output=True, text=True)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(args)} failed ({result.returncode}): {result.stderr}")
    return result.stdout


# A bound on waiting for a state of the program, the window manager or the X server that comes
# in well under a second on an idle machine: a minute is far more than a machine loaded two or
# three times over its cores delays it, and only a state that never comes reaches it.
PATIENCE = 60.0


def wait_for(what, probe, timeout=PATIENCE, interval=0.1):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = probe()
        if result:
            return result
        time.sleep(interval)
    raise AssertionError(f"timed out waiting for {what}")


def any_display_cookie():
    """X authority entries, in the file format that Xlib, xcb and python-xlib read, with one
    fresh random MIT-MAGIC-COOKIE-1 for any display number of this host: written before the
    server has picked its number. python-xlib reads only the host's own entry, the others also
    the wildcard one."""
    def counted(data):
        return len(data).to_bytes(2, "big") + data
    cookie = os.urandom(16)
    def entry(family, address):
        return (family.to_bytes(2, "big") + counted(address) + counted(b"")
                + counted(b"MIT-MAGIC-COOKIE-1") + counted(cookie))
    family_local, family_wild = 256, 0xFFFF
    return entry(family_local, socket.gethostname().encode()) + entry(family_wild, b"")


_authority = None


def authority():
    """The X authority file of this test's servers, made on first use and named in XAUTHORITY
    for every client this process starts or opens itself. A client of an earlier test's server
    on the same display number (a window manager that outlived its test, say) has no cookie of
    it, so it cannot reach this test's server and manage its screen."""
    global _authority
    if _authority is None:
        _authority = tempfile.NamedTemporaryFile(prefix="monthchart-xauth-")
        _authority.write(any_display_cookie())
        _authority.flush()
        os.environ["XAUTHORITY"] = _authority.name
    return _authority.name


class Display:
    """An Xvfb server on a free display number, `screen` pixels wide and high, with a window
    manager (openbox by default; none when `wm` is None) managing its windows."""

    def __init__(self, wm="openbox", env=None, screen="1280x1024"):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            # Without -noreset the server starts afresh each time its last client goes, the
            # test's own xprop and xdotool among them, and refuses a program that connects then.
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen + "x24", "-nolisten", "tcp",
             "-noreset", "-auth", authority()],
            # Not the test's own output: a server left behind by a killed test would keep CTest
            # waiting for the end of that output until the test's time is up.
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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
        self.env.update(env or {})
        self.wms = []
        self.wm_output = tempfile.TemporaryFile()
        if wm is None:
            return
        try:
            self.start_managing(wm)
        except BaseException:
            self.close()
            raise

    def start_wm(self, name, replace=False):
        """Starts a window manager, to take over from the running one with `replace`; does not
        wait for it."""
        command = WINDOW_MANAGERS[name][0] + (["--replace"] if replace else [])
        # A manager's own Qt must not take the program's scale factor or platform.
        env = {k: v for k, v in self.env.items() if not k.startswith("QT_")}
        self.wms.append(subprocess.Popen(command, env=env, stdout=self.wm_output,
                                         stderr=subprocess.STDOUT, start_new_session=True))

    def start_managing(self, name):
        """Starts a window manager and waits until it manages the screen. One that ended
        before it did is started once more, and the test fails only when that one ends too (the
        manager's fault, not the program's, but told with what it wrote): one that is still
        starting is waited for, never started again."""
        for attempt in (1, 2):
            self.start_wm(name)
            try:
                return self.wait_for_wm()
            except AssertionError:
                if attempt == 2 or self.wms[-1].poll() is None:
                    raise

    def wm_check(self):
        """The window of the running window manager's _NET_SUPPORTING_WM_CHECK, or None."""
        found = re.search(r"window id # (0x[0-9a-f]+)", run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", env=self.env, check=False))
        return found.group(1) if found else None

    def wait_for_wm(self, other_than=None, timeout=PATIENCE):
        def managing():
            if self.wms and self.wms[-1].poll() is not None:
                raise AssertionError(f"the window manager ended ({self.wms[-1].returncode}) "
                                     f"before it managed the screen:\n{self.manager_output()}")
            return self.wm_check() not in (None, other_than)
        try:
            return wait_for("the window manager", managing, timeout=timeout)
        except AssertionError as failure:
            raise AssertionError(f"{failure}\n{self.manager_output()}")

    def manager_output(self):
        """The last of what the window managers wrote."""
        self.wm_output.seek(0)
        return self.wm_output.read()[-4000:].decode(errors="replace")

    def x(self, *args, check=True):
        return run(*args, env=self.env, check=check)

    def find_window(self, title):
        def probe():
            ids = self.x("xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$",
                         check=False).split()
            # A manager may frame a window in one of its own that bears the window's title
            # (mutter 48's frames client does, and names the window it frames in
            # _MUTTER_FRAME_FOR). Such a frame is mapped before the window is put into it, so
            # for a moment neither holds the other: only the property tells them apart.
            own = [w for w in ids if not self.is_manager_frame(w)]
            return own[0] if own else None
        return wait_for(f"a window titled {title!r}", probe)

    def is_manager_frame(self, window):
        return "window id #" in self.x("xprop", "-id", window, "_MUTTER_FRAME_FOR", check=False)

    def frame(self, window):
        """Outer frame of a window: (left, top, width, height), the frame included; None while
        the window manager reports no frame, or while a frame it is taking down (a manager that
        restarts) makes the window's tree unreadable for a moment."""
        try:
            info = self.x("xwininfo", "-id", window)
        except AssertionError:
            return None
        value = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
        extents = re.findall(r"\d+", self.x("xprop", "-id", window, "_NET_FRAME_EXTENTS")
                             .partition("=")[2])
        if len(extents) != 4:
            return None  # not framed yet
        left, right, top, bottom = (int(n) for n in extents)
        return (value("Absolute upper-left X") - left, value("Absolute upper-left Y") - top,
                value("Width") + left + right, value("Height") + top + bottom)

    def client_origin(self, window):
        info = self.x("xwininfo", "-id", window)
        return (int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1)),
                int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1)))

    def client_size(self, window):
        info = self.x("xwininfo", "-id", window)
        return (int(re.search(r"Width:\s+(\d+)", info).group(1)),
                int(re.search(r"Height:\s+(\d+)", info).group(1)))

    def click(self, window, x, y):
        self.x("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")

    def click_to_type(self, window, x, y):
        """Clicks into a control of a window and waits until the window holds the keyboard
        focus, so that keys sent next go to it. The window manager gives the focus on the click;
        on a loaded machine that can come after keys sent at once, which would then go to the
        window that had it. A manager that is given the processor at all passes the focus on
        well within a minute."""
        self.click(window, x, y)
        wait_for(f"window {window} to take the keyboard focus",
                 lambda: self.x("xdotool", "getwindowfocus", check=False).strip() == window,
                 timeout=PATIENCE)

    def screenshot(self, path):
        self.x("import", "-window", "root", path)

    def close(self):
        self.wm_output.close()
        for process in self.wms:
            end_group(process)
        if self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()


def end_group(process):
    """Ends a window manager and every process of its group (a manager started through
    dbus-run-session is not the group's only one), waiting until none is left."""
    def group_alive():
        try:
            os.killpg(process.pid, 0)
            return True
        except ProcessLookupError:
            return False
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            break
        deadline = time.monotonic() + 5
        while group_alive() and time.monotonic() < deadline:
            process.poll()  # reaps the leader, whose zombie would keep the group alive
            time.sleep(0.05)
        if not group_alive():
            break
    process.poll()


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


def chart_bars(display, sub_window, count, timeout=PATIENCE, keep=None, exactly=False):
    """Heights of the first `count` blue bars of the chart, left to right, once that many show
    (with `exactly`, once no more than that many show); the screenshot is copied to `keep` when
    given."""
    with tempfile.TemporaryDirectory() as scratch:
        shot = os.path.join(scratch, "chart.png")

        def bars():
            display.screenshot(shot)
            cx, cy = display.client_origin(sub_window)
            left, top, width, height = CHART_PLOT
            # A bar's front face is tens of pixels wide; the legend's squares and a sliver of a
            # face between two bars are a few.
            found = [run for run in blue_columns(shot, cx + left, cy + top, width, height)
                     if run[1] >= 20]
            enough = len(found) == count if exactly else len(found) >= count
            return found if enough else None

        try:
            runs = wait_for(f"{count} blue bars", bars, timeout=timeout)
        except AssertionError:
            raise AssertionError(f"expected {count} blue bars in the chart")
        if keep:
            subprocess.run(["convert", shot, "-crop", "924x414+0+0", keep], check=True)
    return [h for _, _, h in sorted(runs[:count])]


def assert_in_ratio(heights, values):
    """Bar heights in the ratio of the values, the tallest bar standing for the largest."""
    top = max(values)
    tallest = max(heights)
    for h, v in zip(heights, values):
        assert abs(h / tallest - v / top) < 0.08, (heights, f"not in the ratio {values}")


def run_month(display, sub_window, month):
    """Clicks into the month box, replaces its text by `month` and clicks the run button."""
    display.click_to_type(sub_window, *MONTH_BOX_CENTRE)
    display.x("xdotool", "key", "ctrl+a", "BackSpace")
    if month:
        display.x("xdotool", "type", "--delay", "20", month)
    display.click(sub_window, *RUN_BUTTON_CENTRE)


def kill_and_report(app):
    """After a failure: stops the program if it still runs and prints what it wrote."""
    if app is not None:
        app.kill()
        print(app.communicate()[0].decode(errors="replace"))
