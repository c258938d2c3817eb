#!/usr/bin/env python3
"""Start-up of the Windows program under Wine against a bare two-window Qt program built the
same way, side by side in one run: from the process's start to both windows shown on the X
screen (one Wine prefix for both, warmed up first), medians over runs that take turns. Twice:
cold, with Wine's server ended between runs (as the first program started after a while), and
warm, with the server kept running (as a program started while another Windows program runs).
Prints the figures and their ratios with the budget; exits with 1 while a budget is missed.

Usage: wine_startup.py WINE_RUN PROGRAM.exe BARE.exe [--runs N] [--display :N]
  --display  an X server to use (with its window manager); otherwise Xvfb with openbox of its own
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from xsession import Display  # noqa: E402

BUDGET = 1.2  # the program may take at most this much of the bare program's time


def shown(display, titles):
    return all(display.x("xdotool", "search", "--onlyvisible", "--name", f"^{t}$",
                         check=False).strip() for t in titles)


class GivenDisplay:
    """An X server that is already there, as the test's Display offers its use."""

    def __init__(self, name):
        self.env = dict(os.environ, DISPLAY=name)

    def x(self, *args, check=True):
        return subprocess.run(args, env=self.env, check=check, capture_output=True,
                              text=True).stdout

    def close(self):
        pass


def start_up(display, env, command, titles, warm):
    """Milliseconds from starting `command` to all `titles` shown; the program is then closed,
    and, cold, Wine's server ends with it."""
    start = time.monotonic()
    app = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    while not shown(display, titles):
        if time.monotonic() - start > 60:
            app.kill()
            raise AssertionError(f"{titles} not shown")
        time.sleep(0.005)
    elapsed = (time.monotonic() - start) * 1000
    app.kill()
    app.wait()
    if not warm:
        subprocess.run(["wineserver", "-w"], env=env, check=False)
    return elapsed


def measure(display, env, ours, least, runs, warm):
    """The medians of both programs' start-up, taking turns, after two runs of each to warm."""
    server = subprocess.Popen(["wineserver", "-f", "-p"], env=env) if warm else None
    try:
        for _ in range(2):  # the prefix's and the page cache's first runs
            start_up(display, env, *ours, warm)
            start_up(display, env, *least, warm)
        program_ms, bare_ms = [], []
        for i in range(runs):
            order = (ours, least) if i % 2 == 0 else (least, ours)
            for case in order:
                (program_ms if case is ours else bare_ms).append(
                    start_up(display, env, *case, warm))
    finally:
        if server:
            subprocess.run(["wineserver", "-k"], env=env, check=False)
            server.wait()
    return statistics.median(program_ms), statistics.median(bare_ms)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("wine_run")
    parser.add_argument("program")
    parser.add_argument("bare")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--display")
    args = parser.parse_args()
    display = GivenDisplay(args.display) if args.display else Display()
    met = True
    with tempfile.TemporaryDirectory() as scratch:
        prefix = os.path.join(scratch, "wine")
        env = dict(display.env, MONTHCHART_WINEPREFIX=prefix, WINEPREFIX=prefix)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("XDG_SESSION_TYPE", None)
        ours = ([args.wine_run, args.program], ("FrmMain", "FrmSub"))
        least = ([args.wine_run, args.bare], ("BareMain", "BareSub"))
        try:
            subprocess.run([args.wine_run, "cmd", "/c", "exit"], env=env, check=True,
                           capture_output=True)
            subprocess.run(["wineserver", "-w"], env=env, check=False)
            for warm in (False, True):
                program, bare = measure(display, env, ours, least, args.runs, warm)
                ratio = program / bare
                kind = "warm (Wine's server running)" if warm else "cold (Wine's server started)"
                print(f"start-up to both windows shown under Wine, {kind}: program {program:.0f}"
                      f" ms, bare two-window Qt {bare:.0f} ms (medians of {args.runs})")
                print(f"  ratio {ratio:.2f}, budget {BUDGET}: "
                      f"{'met' if ratio <= BUDGET else 'MISSED'}")
                met = met and ratio <= BUDGET
        finally:
            subprocess.run(["wineserver", "-k"], env=env, check=False)
            display.close()
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
