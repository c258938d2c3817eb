#!/usr/bin/env python3
"""The installer under Wine, in Korean: /S installs silently into Program Files with a Start
menu entry named "월별 차트" and an entry in Windows' list of installed programs; the
uninstaller's /S takes all of it away, leaving no file, no folder, no entry and no key.

Usage: installer_test.py WINE_RUN SETUP.exe
"""
import os
import shutil
import subprocess
import sys
import tempfile

UNINSTALL_KEY = (r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
                 r"\io.github.monthchart.monthchart")
ENTRY = "월별 차트.lnk"


def main():
    wine_run, setup = sys.argv[1], os.path.abspath(sys.argv[2])
    if shutil.which("wine") is None:
        raise SystemExit("Wine is not installed (Debian packages wine, wine64): cannot run")
    with tempfile.TemporaryDirectory() as scratch:
        prefix = os.path.join(scratch, "wine")
        env = dict(os.environ, MONTHCHART_WINEPREFIX=prefix, WINEPREFIX=prefix,
                   MONTHCHART_WINEPATH="")
        env.pop("DISPLAY", None)  # silent: nothing is shown

        def wine(*args, check=True):
            result = subprocess.run([wine_run, *args], env=env, capture_output=True, timeout=180)
            # The uninstaller goes on in a copy of itself: wait for every process of the prefix.
            subprocess.run(["wineserver", "-w"], env=env, check=False, timeout=180)
            if check and result.returncode != 0:
                raise AssertionError(f"{args}: exit code {result.returncode}\n"
                                     f"{result.stdout.decode(errors='replace')}")
            return result

        def key_exists():
            return wine("reg", "query", UNINSTALL_KEY, check=False).returncode == 0

        try:
            wine("cmd", "/c", "exit")
            drive_c = os.path.join(prefix, "drive_c")
            folder = os.path.join(drive_c, "Program Files", "Month Chart")
            menu = os.path.join(drive_c, "ProgramData", "Microsoft", "Windows", "Start Menu",
                                "Programs")
            before = set(os.listdir(menu)) if os.path.isdir(menu) else set()

            wine(setup, "/S")
            for name in ("monthchart.exe", "Qt6Core.dll", "uninstall.exe",
                         "THIRD-PARTY-NOTICES.txt",
                         os.path.join("plugins", "platforms", "qwindows.dll"),
                         os.path.join("translations", "qtbase_ko.qm")):
                assert os.path.isfile(os.path.join(folder, name)), f"{name} not installed"
            assert os.path.isfile(os.path.join(menu, ENTRY)), os.listdir(menu)
            assert key_exists(), "no entry in the list of installed programs"
            query = wine("reg", "query", UNINSTALL_KEY, "/v", "DisplayName").stdout
            assert "월별 차트".encode("utf-8") in query or "월별 차트".encode("cp949") in query, \
                query

            wine(os.path.join(folder, "uninstall.exe"), "/S")
            assert not os.path.exists(folder), os.listdir(folder)
            after = set(os.listdir(menu)) if os.path.isdir(menu) else set()
            assert after == before, after - before
            assert not key_exists(), "the uninstall entry is left"
            print("installer: silent install with the Start menu entry, silent uninstall, nothing"
                  " left")
        finally:
            subprocess.run(["wineserver", "-k"], env=env, check=False, capture_output=True)


if __name__ == "__main__":
    main()
