#!/usr/bin/env python3
"""Start-up of the Windows program under Wine against a bare two-window Qt program built the
same way, side by side in one run: from the process's start to both windows shown on the X
screen (Xvfb with openbox, one Wine prefix for both, warmed up first), medians over runs that
take turns. Prints both figures and their ratio with its budget; exits with 1 while the budget is
missed.

Usage: wine_startup.py WINE_RUN PROGRAM.exe BARE.exe [RUNS]
"""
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


def start_up(display, env, command, titles):
    """Milliseconds from starting `command` to all `titles` shown; the program is then closed."""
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
    subprocess.run(["wineserver", "-w"], env=env, check=False)
    return elapsed


def main():
    wine_run, program, bare = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 11
    display = Display()
    with tempfile.TemporaryDirectory() as scratch:
        prefix = os.path.join(scratch, "wine")
        env = dict(display.env, MONTHCHART_WINEPREFIX=prefix, WINEPREFIX=prefix)
        env.pop("WAYLAND_DISPLAY")
        env.pop("XDG_SESSION_TYPE")
        ours = ([wine_run, program], ("FrmMain", "FrmSub"))
        least = ([wine_run, bare], ("BareMain", "BareSub"))
        try:
            subprocess.run([wine_run, "cmd", "/c", "exit"], env=env, check=True,
                           capture_output=True)
            for _ in range(2):  # the prefix's and the page cache's first runs
                start_up(display, env, *ours)
                start_up(display, env, *least)
            program_ms, bare_ms = [], []
            for i in range(runs):
                order = (ours, least) if i % 2 == 0 else (least, ours)
                for case in order:
                    (program_ms if case is ours else bare_ms).append(
                        start_up(display, env, *case))
        finally:
            subprocess.run(["wineserver", "-k"], env=env, check=False)
            display.close()
    program, least_ms = statistics.median(program_ms), statistics.median(bare_ms)
    ratio = program / least_ms
    print(f"start-up to both windows shown under Wine, program: {program:.0f} ms (median of {runs})")
    print(f"start-up to both windows shown under Wine, bare two-window Qt: {least_ms:.0f} ms")
    print(f"ratio {ratio:.2f}, budget {BUDGET}: {'met' if ratio <= BUDGET else 'MISSED'}")
    return 0 if ratio <= BUDGET else 1


if __name__ == "__main__":
    sys.exit(main())
