#!/usr/bin/env python3
"""The installer under Wine, in Korean: /S installs silently into Program Files with a Start
menu entry named "월별 차트" and an entry in Windows' list of installed programs. While the
installed program runs, neither the uninstaller nor the installer changes anything, and each
says so by its exit code. Once it has ended, the entry's own quiet uninstall command takes all
of it away, leaving no file, no folder, no entry, no key and nothing in the temporary folder.
Installed again through its pages, pressed as a user presses them, its last page offers
"월별 차트 실행", checked, and Finish starts the installed program.

Usage: installer_test.py WINE_RUN SETUP.exe DIALOG_BUTTON.exe   (on an X server: the program is
run)
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xsession import wait_for  # noqa: E402

UNINSTALL_KEY = (r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
                 r"\io.github.monthchart.monthchart")
ENTRY = "월별 차트.lnk"
SETUP_TITLE = "월별 차트 설치"  # the installer's window, in Korean


# What the installer and the uninstaller exit with when a copy of the program is running.
PROGRAM_RUNNING = 2
# How long a start of the installed program under Wine may take on a loaded machine.
PROGRAM_START = 180


def data_window_shown(env):
    """True once the program's data window is on the screen. xdotool ends with X's error, not
    with "none found", when a window it is reading goes away meanwhile, as Wine's and the
    installer's own windows do while the program starts: such a look has seen nothing, and the
    next one is made."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^FrmMain$"],
                           env=env, capture_output=True, timeout=60)
    return found.returncode == 0 and found.stdout.strip() != b""


def main():
    wine_run, setup, dialog_button = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    if shutil.which("wine") is None:
        raise SystemExit("Wine is not installed (Debian packages wine, wine64): cannot run")
    with tempfile.TemporaryDirectory() as scratch:
        prefix = os.path.join(scratch, "wine")
        env = dict(os.environ, MONTHCHART_WINEPREFIX=prefix, WINEPREFIX=prefix,
                   MONTHCHART_WINEPATH="")
        shown = dict(env)  # the program itself is shown on the test's X server
        env.pop("DISPLAY", None)  # the rest is silent: nothing is shown

        def wine(*args, check=True, settle=True):
            result = subprocess.run([wine_run, *args], env=env, capture_output=True, timeout=180)
            if settle:
                subprocess.run(["wineserver", "-w"], env=env, check=False, timeout=180)
            if check and result.returncode != 0:
                raise AssertionError(f"{args}: exit code {result.returncode}\n"
                                     f"{result.stdout.decode(errors='replace')}")
            return result

        def key_exists():
            return wine("reg", "query", UNINSTALL_KEY, check=False, settle=False).returncode == 0

        def quiet_uninstall():
            """The entry's quiet uninstall command, as Windows would run it: the quoted program,
            then its arguments (Wine joins them with spaces again)."""
            out = wine("reg", "query", UNINSTALL_KEY, "/v", "QuietUninstallString").stdout
            line = next(ln for ln in out.decode(errors="replace").splitlines()
                        if "QuietUninstallString" in ln)
            command = line.split("REG_SZ", 1)[1].strip()
            assert command.startswith('"'), command
            program, rest = command[1:].split('"', 1)
            return [program, *rest.split()]

        try:
            wine("cmd", "/c", "exit")
            drive_c = os.path.join(prefix, "drive_c")
            folder = os.path.join(drive_c, "Program Files", "Month Chart")
            menu = os.path.join(drive_c, "ProgramData", "Microsoft", "Windows", "Start Menu",
                                "Programs")

            def temporary():
                users = os.path.join(drive_c, "users")
                found = set()
                for folder_, dirs, files in os.walk(users):
                    if os.path.basename(folder_) == "Temp":
                        found.update(os.path.join(folder_, n) for n in dirs + files)
                        dirs[:] = []
                return found

            def state():
                listing = {}
                for folder_, _, files in os.walk(folder):
                    for name in files:
                        path = os.path.join(folder_, name)
                        listing[path] = os.stat(path).st_mtime_ns
                return listing, set(os.listdir(menu)), key_exists()

            before = set(os.listdir(menu)) if os.path.isdir(menu) else set()
            temp_before = temporary()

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
            size = wine("reg", "query", UNINSTALL_KEY, "/v", "EstimatedSize").stdout.decode()
            kib = int(size.split("REG_DWORD", 1)[1].strip(), 16)
            on_disk = sum(os.path.getsize(os.path.join(d, n))
                          for d, _, names in os.walk(folder) for n in names) // 1024
            assert abs(kib - on_disk) <= on_disk // 20 + 8, (kib, on_disk)
            uninstall = quiet_uninstall()

            # The installed program, running: its files are Windows' to keep.
            program = subprocess.Popen([wine_run, os.path.join(folder, "monthchart.exe")],
                                       env=shown, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            wait_for("the installed program's window", lambda: data_window_shown(shown),
                     timeout=PROGRAM_START)
            running = state()
            for what, command in (("the uninstaller", uninstall), ("the installer",
                                                                    [setup, "/S"])):
                code = wine(*command, check=False, settle=False).returncode
                assert code == PROGRAM_RUNNING, f"{what} over the running program: exit {code}"
                assert state() == running, f"{what} changed the installation of a running copy"
            subprocess.run(["wineserver", "-k"], env=env, check=False, capture_output=True)
            program.wait(timeout=60)

            wine(*uninstall)
            # The uninstaller's own file and the folder go once it has ended.
            wait_for("the installed folder to go", lambda: not os.path.exists(folder))
            after = set(os.listdir(menu)) if os.path.isdir(menu) else set()
            assert after == before, after - before
            assert not key_exists(), "the uninstall entry is left"
            left = temporary() - temp_before
            assert not left, f"left in the temporary folder: {sorted(left)}"

            # The uninstaller's session, which has no display, ends first: a program started
            # in it could show no window.
            subprocess.run(["wineserver", "-w"], env=env, check=False, timeout=180)

            # Through the installer's pages: each button is pressed once its page shows it.
            # Nothing is read from the helper but its exit code: Wine's services, which a Wine
            # program may start, would hold pipes for its output open long after it ended.
            def button(mode, text):
                return subprocess.run([wine_run, dialog_button, mode, SETUP_TITLE, text],
                                      env=shown, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL, timeout=60).returncode == 0

            installer = subprocess.Popen([wine_run, setup], env=shown, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
            wait_for("the licence page", lambda: button("press", "동의함"))
            wait_for("the folder page", lambda: button("press", "설치"))
            wait_for("the last page, offering to run the program, checked",
                     lambda: button("checked", "월별 차트 실행"))
            assert button("press", "마침"), "no Finish button on the last page"
            assert installer.wait(timeout=180) == 0, "the installer did not end well"
            wait_for("the program the last page started", lambda: data_window_shown(shown),
                     timeout=PROGRAM_START)
            subprocess.run(["wineserver", "-k"], env=env, check=False, capture_output=True)
            wine(*quiet_uninstall())
            wait_for("the installed folder to go", lambda: not os.path.exists(folder))
            print("installer: silent install with the Start menu entry and its size; install and"
                  " uninstall refused while the program runs; silent uninstall, nothing left;"
                  " its pages pressed through, the last one started the program")
        finally:
            subprocess.run(["wineserver", "-k"], env=env, check=False, capture_output=True)


if __name__ == "__main__":
    main()
