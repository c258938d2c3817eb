#!/usr/bin/env python3
"""Runs a command on the xcb platform under an X server of its own (Xvfb with openbox), where
nothing owns the clipboard or the primary selection yet, and exits with the command's code.

Usage: run_in_x.py COMMAND [ARGUMENT...]
"""
import subprocess
import sys

from xsession import Display


def main():
    display = Display()
    try:
        return subprocess.run(sys.argv[1:], env=display.env).returncode
    finally:
        display.close()


if __name__ == "__main__":
    sys.exit(main())
