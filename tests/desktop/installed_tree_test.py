#!/usr/bin/env python3
"""Checks what a user gets installed: the program, its desktop entry, its AppStream metainfo, its
icon, its manual page and its copyright and changelog.

  installed_tree_test.py install CMAKE BUILD_DIR
      installs the build tree with `cmake --install` into a temporary prefix and checks it.
  installed_tree_test.py package CPACK BUILD_DIR E2E_SCRIPT
      builds the Debian package with CPack, checks its control fields, has lintian check it
      (no error, no warning), unpacks it into a temporary root with dpkg-deb -x, checks the
      tree under /usr and starts the unpacked
      program under its own X server (E2E_SCRIPT --smoke): both windows come up, closing the
      data window ends it with exit code 0.
  installed_tree_test.py apt-install CPACK BUILD_DIR E2E_SCRIPT
      as root: builds the package, installs it with apt-get as a user would, starts the
      installed program as above and removes the package again. It refuses to run where the
      program is installed already (that copy is the machine's, not the test's).
"""
import configparser
import fcntl
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

PROGRAM = "monthchart"
# Another apt (unattended upgrades after a boot, a second run of the tests) may hold dpkg's lock
# for a while: wait for it, as a user would, rather than fail.
APT_WAITS = ["-o", "DPkg::Lock::Timeout=900"]
APPLICATIONS = "share/applications"
METAINFO = "share/metainfo"
ICON = f"share/icons/hicolor/scalable/apps/{PROGRAM}.svg"
MANUAL_PAGE = f"share/man/man1/{PROGRAM}.1.gz"
DOCUMENTS = f"share/doc/{PROGRAM}"
# The Qt settings a user may need: the window system and the scale.
MANUAL_ENVIRONMENT = ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                      "QT_ENABLE_HIGHDPI_SCALING")
SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir)
# What the program needs at run time beyond its own files: Qt (the xcb platform plugin is part
# of libqt6gui6 on Debian), the SVG icon engine for the windows' icon and the faces the font
# mapping asks for.
# What the installed program needs at run time, as files: the packages that hold them differ
# between releases (libqt6core6t64, qt6-svg-plugins on Debian 13), so the package must name
# one of those that hold each file on the machine that built it.
RUNTIME_FILES = ("/libQt6Widgets.so.6", "/libQt6Gui.so.6", "/libQt6Core.so.6",
                 "/qt6/plugins/iconengines/libqsvgicon.so",  # draws the windows' icon
                 "/NanumGothicCoding.ttf", "/NanumGothic.ttf", "/LiberationSans-Regular.ttf")


def runtime_owners():
    """For each of RUNTIME_FILES, the packages that hold it here."""
    owners = {}
    for path in RUNTIME_FILES:
        found = run("dpkg-query", "-S", "*" + path).splitlines()
        owners[path] = {line.split(":")[0] for line in found
                        if line.split(": ", 1)[1].endswith(path)}
    return owners


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def read_desktop_entry(path):
    parser = configparser.RawConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # keys are case-sensitive, Name[ko] included
    with open(path, encoding="utf-8") as entry:
        parser.read_file(entry)
    return parser["Desktop Entry"]


def check_tree(prefix):
    """The files below an installation prefix (/usr in a package)."""
    program = os.path.join(prefix, "bin", PROGRAM)
    assert os.path.isfile(program) and os.access(program, os.X_OK), f"no program at {program}"

    entries = glob.glob(os.path.join(prefix, APPLICATIONS, "*.desktop"))
    assert len(entries) == 1, f"expected one desktop entry, found {entries}"
    entry_path = entries[0]
    app_id = os.path.basename(entry_path)[:-len(".desktop")]
    # A reverse-DNS name, as the desktop and software centres expect of an entry's file name.
    assert re.fullmatch(r"[a-z][a-z0-9]*(\.[a-z][a-z0-9_]*){2,}", app_id), app_id
    validator = shutil.which("desktop-file-validate")
    assert validator, "desktop-file-validate is missing (Debian package desktop-file-utils)"
    result = subprocess.run([validator, entry_path], capture_output=True, text=True)
    assert result.returncode == 0 and not result.stdout.strip(), result.stdout + result.stderr

    entry = read_desktop_entry(entry_path)
    assert entry["Type"] == "Application"
    for key in ("Name", "Comment"):
        assert entry.get(key), f"{key} missing"
        ko = entry.get(f"{key}[ko]", "")
        assert re.search("[\uac00-\ud7a3]", ko), f"{key}[ko] holds no Hangul: {ko!r}"
    categories = entry["Categories"].split(";")
    assert {"Office", "Utility"} & set(categories), f"no main category: {categories}"
    assert entry["Exec"].split()[0] == PROGRAM, entry["Exec"]
    assert entry["Icon"] == PROGRAM, entry["Icon"]
    assert entry.get("Terminal") == "false"

    icon_path = os.path.join(prefix, ICON)
    assert os.path.isfile(icon_path), f"no icon at {icon_path}"
    root = ElementTree.parse(icon_path).getroot()
    assert root.tag == "{http://www.w3.org/2000/svg}svg", root.tag

    check_metainfo(os.path.join(prefix, METAINFO, f"{app_id}.metainfo.xml"), app_id)
    check_manual_page(os.path.join(prefix, MANUAL_PAGE))
    check_copyright(os.path.join(prefix, DOCUMENTS, "copyright"))
    with gzip.open(os.path.join(prefix, DOCUMENTS, "changelog.gz"), "rt", encoding="utf-8") as log:
        first = log.readline()
    assert re.match(rf"{PROGRAM} \([0-9][^)]*\) \S+; urgency=", first), first
    return program, entry


def has_hangul(text):
    return bool(re.search("[\uac00-\ud7a3]", text or ""))


def appstream_issues(validator, command, path):
    """What `appstreamcli COMMAND` reports of `path`: fails on any error, warning or note but
    the pedantic ones. The developer is named as AppStream 1.0 names it; an older appstreamcli
    (0.16, Debian 12's) does not know the tag yet and says so: that alone is let through."""
    result = subprocess.run([validator, command, "--no-net", "--pedantic", path],
                            capture_output=True, text=True)
    version = re.search(r"(\d+)\.(\d+)", run(validator, "--version"))
    known = [] if (int(version.group(1)), int(version.group(2))) >= (1, 0) else \
        ["unknown-tag developer"]
    issues = [level for level, what in
              re.findall(r"^\s*([EWIP]): \S+:\S+: (.*)$", result.stdout, re.M)
              if what.strip() not in known]
    assert result.returncode == 0 and not {"E", "W", "I"} & set(issues), result.stdout
    if issues:
        print(result.stdout)  # the pedantic notes, for the log


def check_metainfo(path, app_id):
    """What a software centre lists: appstreamcli finds nothing to complain of, and the entry
    names the program in English and Korean, says what it does, its licence, content rating and
    screenshot, and is launched through the desktop entry."""
    assert os.path.isfile(path), f"no metainfo at {path}"
    validator = shutil.which("appstreamcli")
    assert validator, "appstreamcli is missing (Debian package appstream)"
    appstream_issues(validator, "validate", path)

    component = ElementTree.parse(path).getroot()
    lang = "{http://www.w3.org/XML/1998/namespace}lang"
    assert component.get("type") == "desktop-application", component.get("type")
    assert component.findtext("id") == app_id, component.findtext("id")
    for key in ("name", "summary"):
        texts = {element.get(lang): element.text for element in component.findall(key)}
        assert texts.get(None), f"no English {key}"
        assert has_hangul(texts.get("ko")), f"{key} in Korean holds no Hangul: {texts}"
    paragraphs = {p.get(lang): p.text for p in component.findall("description/p")}
    assert paragraphs.get(None) and has_hangul(paragraphs.get("ko")), paragraphs
    assert component.findtext("metadata_license") == "MIT"
    assert component.findtext("project_license") == "MIT"
    assert component.find("content_rating").get("type").startswith("oars-")
    launchable = component.find("launchable")
    assert launchable.get("type") == "desktop-id" and launchable.text == f"{app_id}.desktop"
    assert component.findtext("provides/binary") == PROGRAM
    image = component.findtext("screenshots/screenshot[@type='default']/image")
    # The image is the README's screenshot, reached as the repository publishes it.
    assert image and image.startswith("https://") and image.endswith("/docs/screenshot.png"), image
    assert os.path.isfile(os.path.join(SOURCE_DIR, "docs", "screenshot.png"))


def check_manual_page(path):
    """monthchart(1): what the program does, its (lack of) options and Qt's settings."""
    with gzip.open(path, "rt", encoding="utf-8") as page:
        source = page.read()
    sections = dict(re.findall(r"^\.SH (\S+)\n(.*?)(?=^\.SH |\Z)", source, re.S | re.M))
    for name in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT"):
        assert name in sections, f"manual page lacks {name}: {sorted(sections)}"
    assert re.search(r"no arguments of its own", sections["OPTIONS"]), sections["OPTIONS"]
    variables = re.findall(r"^\.TP\n\.BR? (\S+)", sections["ENVIRONMENT"], re.M)
    missing = [v for v in MANUAL_ENVIRONMENT if v not in variables]
    assert not missing, f"manual page does not explain {missing}"
    # man(1) renders it without complaint.
    result = subprocess.run(["man", "--warnings", "-l", path], capture_output=True, text=True,
                            env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
    assert result.returncode == 0 and not result.stderr.strip(), result.stderr


def check_copyright(path):
    """Debian's machine-readable format, carrying the licence of the project's LICENSE."""
    with open(path, encoding="utf-8") as copyright_file:
        paragraphs = copyright_file.read().split("\n\n")
    header = paragraphs[0]
    assert header.startswith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"), header
    files = [p for p in paragraphs if p.startswith("Files: *")]
    assert files and "License: Expat" in files[0], paragraphs
    licence = [p for p in paragraphs if p.startswith("License: Expat\n")]
    assert licence, "no stand-alone Expat licence paragraph"
    text = [line[1:] for line in licence[0].splitlines()[1:]]
    text = "\n".join("" if line == "." else line for line in text)
    with open(os.path.join(SOURCE_DIR, "LICENSE"), encoding="utf-8") as project_licence:
        project = project_licence.read()
    assert "MIT License" in project
    assert text.strip() in project, "the copyright file's licence differs from LICENSE"


def check_install(cmake, build_dir):
    with tempfile.TemporaryDirectory() as prefix:
        run(cmake, "--install", build_dir, "--prefix", prefix)
        check_tree(prefix)
    print("install: program, valid desktop entry and metainfo, icon, manual page, copyright and "
          "changelog")


def package_name(dependency):
    return re.match(r"\s*([a-z0-9][a-z0-9+.-]*)", dependency).group(1)


def check_lintian(deb):
    """Debian's package checker finds no error and no warning; notes are shown."""
    lintian = shutil.which("lintian")
    assert lintian, "lintian is missing (Debian package lintian)"
    result = subprocess.run([lintian, "--info", "--display-info", deb], capture_output=True,
                            text=True)
    problems = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
    assert not problems and result.returncode == 0, result.stdout + result.stderr
    for line in result.stdout.splitlines():
        if line[:2] == "I:":
            print(f"lintian note: {line}")


def check_package(cpack, build_dir, e2e_script):
    with tempfile.TemporaryDirectory() as scratch:
        deb = build_package(cpack, build_dir, scratch)

        assert run("dpkg-deb", "-f", deb, "Package").strip() == PROGRAM
        depends = run("dpkg-deb", "-f", deb, "Depends")
        named = {package_name(alternative)
                 for dependency in depends.split(",") for alternative in dependency.split("|")}
        missing = {path: holders for path, holders in runtime_owners().items()
                   if not holders & named}
        assert not missing, f"Depends lacks {missing}: {depends}"
        # Qt's texts in the user's language: wanted, though the program runs without them.
        recommends = run("dpkg-deb", "-f", deb, "Recommends")
        assert "qt6-translations-l10n" in {package_name(p) for p in recommends.split(",")}, \
            recommends

        check_lintian(deb)

        root = os.path.join(scratch, "root")
        run("dpkg-deb", "-x", deb, root)
        # Nothing outside /usr: a package owns no files elsewhere.
        assert sorted(os.listdir(root)) == ["usr"], os.listdir(root)
        program, entry = check_tree(os.path.join(root, "usr"))
        # The metainfo together with the entry it launches, as a software centre reads them.
        appstream_issues("appstreamcli", "validate-tree", root)

        smoke = [sys.executable, e2e_script, "--smoke", program]
        if entry.get("StartupWMClass"):
            smoke[3:3] = ["--wm-class", entry["StartupWMClass"]]
        result = subprocess.run(smoke, capture_output=True, text=True, timeout=90)
        assert result.returncode == 0, result.stdout + result.stderr
    print(f"package: {os.path.basename(deb)} is lintian-clean and holds the program, entry, "
          "icon and documents; the unpacked program starts and quits cleanly")


def build_package(cpack, build_dir, scratch):
    run(cpack, "-G", "DEB", "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-B", scratch)
    debs = glob.glob(os.path.join(scratch, "*.deb"))
    assert len(debs) == 1, f"expected one package, found {debs}"
    return debs[0]


def check_apt_install(cpack, build_dir, e2e_script):
    # The machine has one installed package: a second run of the tests (another clone) waits
    # for this one's to be removed.
    os.makedirs("/run/lock", exist_ok=True)
    with open("/run/lock/monthchart-apt-install.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        install_start_remove(cpack, build_dir, e2e_script)


def install_start_remove(cpack, build_dir, e2e_script):
    status = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Status}", PROGRAM],
                            capture_output=True, text=True).stdout
    if status not in ("", "not-installed", "config-files"):
        raise SystemExit(f"{PROGRAM} is installed on this machine ({status}): this test installs "
                         "and removes its own build, and leaves that one alone")
    with tempfile.TemporaryDirectory() as scratch:
        deb = build_package(cpack, build_dir, scratch)
        # apt reads the package as the user "_apt", which must reach it.
        os.chmod(scratch, 0o755)
        try:
            installed = subprocess.run(["apt-get", *APT_WAITS, "install", "-y", "-q",
                                        "--no-install-recommends", deb],
                                       capture_output=True, text=True)
            assert installed.returncode == 0, installed.stdout + installed.stderr
            entries = glob.glob(f"/usr/{APPLICATIONS}/*.{PROGRAM}.desktop")
            assert len(entries) == 1, f"expected the package's desktop entry, found {entries}"
            entry = read_desktop_entry(entries[0])
            # The program as the entry starts it: by name, from the path.
            program = shutil.which(entry["Exec"].split()[0])
            assert program == f"/usr/bin/{PROGRAM}", program
            result = subprocess.run([sys.executable, e2e_script, "--smoke", "--wm-class",
                                     entry["StartupWMClass"], program],
                                    capture_output=True, text=True, timeout=90)
            assert result.returncode == 0, result.stdout + result.stderr
        finally:
            run("apt-get", *APT_WAITS, "purge", "-y", "-q", PROGRAM)
    print(f"apt-install: {os.path.basename(deb)} installed with apt-get, the installed program "
          "started and quit cleanly, the package removed")


def main():
    mode = sys.argv[1]
    if mode == "install":
        check_install(*sys.argv[2:4])
    elif mode == "package":
        check_package(*sys.argv[2:5])
    elif mode == "apt-install":
        check_apt_install(*sys.argv[2:5])
    else:
        raise SystemExit(f"unknown mode {mode!r}")


if __name__ == "__main__":
    main()
