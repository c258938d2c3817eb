#!/usr/bin/env python3
"""Runs a command on Qt's Wayland platform under a compositor of its own: weston, headless, in a
runtime directory of its own, with no X display beside it. Exits with the command's code, or
with 77 (skipped) when weston or Qt's Wayland platform is not installed.

Usage: run_in_weston.py COMMAND [ARGUMENT...]
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
# Far beyond what the command takes on a loaded machine (seconds), and short of CTest's bound,
# so that a command that hangs is told with where it hangs.
HANG = 240


def report_hang(command):
    """Prints every thread's stack of a command that hangs, then ends it."""
    print(f"the command did not end within {HANG} s; its threads:", flush=True)
    if shutil.which("gdb"):
        subprocess.run(["gdb", "-p", str(command.pid), "-batch", "-ex", "thread apply all bt"],
                       stdin=subprocess.DEVNULL, timeout=120, check=False)
    command.kill()
    command.wait()


def main():
    if shutil.which("weston") is None or not glob.glob(
            "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"):
        print("skipped: weston or qt6-wayland not installed")
        return SKIPPED
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="wayland",
                   WAYLAND_DISPLAY="wayland-monthchart")
        if "ASAN_OPTIONS" in env:
            # Mesa's software driver, which Qt's Wayland platform loads, keeps what it sets up
            # once and is unloaded at exit: only the full unwinder reaches the frame below it
            # that the leak suppressions name.
            env["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"
        weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--socket=wayland-monthchart",
             "--idle-time=0"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            socket = os.path.join(runtime, "wayland-monthchart")
            deadline = time.monotonic() + 20
            while not os.path.exists(socket):
                if time.monotonic() > deadline or weston.poll() is not None:
                    print("weston did not start")
                    return 1
                time.sleep(0.05)
            command = subprocess.Popen(sys.argv[1:], env=env)
            try:
                return command.wait(HANG)
            except subprocess.TimeoutExpired:
                report_hang(command)
                return 1
        finally:
            weston.terminate()
            try:
                weston.wait(5)
            except subprocess.TimeoutExpired:
                weston.kill()


if __name__ == "__main__":
    sys.exit(main())
