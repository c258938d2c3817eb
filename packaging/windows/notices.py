#!/usr/bin/env python3
"""THIRD-PARTY-NOTICES.txt of the Windows folder: for every program and DLL in it, whose code it
holds and under which licence, with every licence text and copyright notice those licences ask
to be shipped, and where the source of the Qt it ships can be had.

Where a file came from decides its notices: the program is ours, with the compiler's start-up
code linked in; a DLL of the Qt built for it carries what that build recorded
(qt_attributions.py); any other DLL is a Debian package's, whose copyright file is its notice.
A file whose origin is none of these stops the build: nothing is shipped without its notice.

Usage: notices.py STAGE QT_PREFIX OUT [--dll-dir DIR]... [--static FILE]...
  --dll-dir  the folders the DLLs were copied from, in the order they were looked for in
  --static   the runtime objects the compiler links into every program (start-up code, libgcc)
"""
import argparse
import json
import os
import subprocess
import sys

RULE = "=" * 100


def debian_package(path):
    result = subprocess.run(["dpkg-query", "-S", os.path.realpath(path)], capture_output=True,
                            text=True)
    if result.returncode != 0:
        return None
    return result.stdout.split(":")[0].strip()


def package_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True,
                          text=True, check=True).stdout


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().strip()


class Notices:
    def __init__(self, qt_prefix):
        self.qt_prefix = os.path.realpath(qt_prefix)
        with open(os.path.join(qt_prefix, "notices", "qt-attributions.json"),
                  encoding="utf-8") as f:
            self.qt = json.load(f)
        self.held = {}  # file in the folder -> what it holds, by key of self.sections
        self.sections = {}  # key -> (title, text)

    def add(self, shipped, key, title, text):
        self.held.setdefault(shipped, [])
        if key not in self.held[shipped]:
            self.held[shipped].append(key)
        self.sections.setdefault(key, (title, text))

    def add_qt(self, shipped, origin):
        library = os.path.relpath(os.path.realpath(origin), self.qt_prefix).replace(os.sep, "/")
        if library not in self.qt["libraries"]:
            raise SystemExit(f"error: {shipped}: {library} is not a library of the Qt build")
        self.add(shipped, "qt", "Qt", read(os.path.join(self.qt_prefix, "notices",
                                                        "qt-source.txt")))
        for key in self.qt["libraries"][library]:
            c = self.qt["components"][key]
            head = f"{c['name']} {c['version']}".strip()
            lines = [f"Licence: {c['licence']}"]
            if c["homepage"]:
                lines.append(f"Home: {c['homepage']}")
            if c["copyright"]:
                lines.append(f"Copyright: {c['copyright']}")
            self.add(shipped, "qt:" + key, head + " (in Qt)",
                     "\n".join(lines) + "\n\n" + "\n\n".join(c["texts"]))

    def add_debian(self, shipped, origin):
        package = debian_package(origin)
        if package is None:
            raise SystemExit(f"error: {shipped}: no Debian package holds {origin}; its notice "
                             "is not known")
        copyright_file = os.path.join("/usr/share/doc", package, "copyright")
        if not os.path.isfile(copyright_file):
            raise SystemExit(f"error: {shipped}: Debian package {package} has no copyright file")
        self.add(shipped, "deb:" + package,
                 f"Debian package {package} {package_version(package)}",
                 f"(This is the package's copyright file, {copyright_file}.)\n\n"
                 + read(copyright_file))

    def text(self, licences):
        width = max(len(name) for name in self.held) + 2
        out = [
            "Month Chart for Windows: third-party notices",
            "",
            "Month Chart itself (monthchart.exe) is under the MIT licence in LICENSE.txt. This",
            "folder also holds other people's software, each part under its own licence, as",
            "follows. Each part's licence text and notices are below, in the order of this list.",
            "",
        ]
        for shipped in sorted(self.held, key=str.lower):
            titles = [self.sections[key][0] for key in self.held[shipped]]
            out.append(f"  {shipped:<{width}}{titles[0]}")
            out.extend(f"  {'':<{width}}{title}" for title in titles[1:])
        order = []
        for shipped in sorted(self.held, key=str.lower):
            order.extend(k for k in self.held[shipped] if k not in order)
        for key in order:
            title, text = self.sections[key]
            holders = ", ".join(s for s in sorted(self.held, key=str.lower)
                                if key in self.held[s])
            out += ["", RULE, f"{title}", f"In: {holders}", RULE, "", text]
        for title, path in licences:
            out += ["", RULE, title, RULE, "", read(path)]
        return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("stage")
    parser.add_argument("qt_prefix")
    parser.add_argument("out")
    parser.add_argument("--dll-dir", action="append", default=[])
    parser.add_argument("--static", action="append", default=[])
    args = parser.parse_args()

    notices = Notices(args.qt_prefix)
    for folder, _, files in os.walk(args.stage):
        for name in files:
            if not name.lower().endswith((".exe", ".dll")):
                continue
            shipped = os.path.relpath(os.path.join(folder, name), args.stage).replace(os.sep, "\\")
            if name.lower().endswith(".exe"):
                # Ours, with the compiler's start-up code and helpers in it.
                for static in args.static:
                    notices.add_debian(shipped, static)
            elif shipped.lower().startswith("plugins\\"):
                notices.add_qt(shipped, os.path.join(args.qt_prefix, shipped.replace("\\", "/")))
            else:
                origin = next((os.path.join(d, name) for d in args.dll_dir
                               if os.path.isfile(os.path.join(d, name))), None)
                if origin is None:
                    raise SystemExit(f"error: {shipped}: found in none of {args.dll_dir}")
                if os.path.realpath(origin).startswith(notices.qt_prefix + os.sep):
                    notices.add_qt(shipped, origin)
                else:
                    notices.add_debian(shipped, origin)
    licence_dir = os.path.join(args.qt_prefix, "notices")
    licences = [
        ("GNU Lesser General Public License, version 3 (Qt's licence here)",
         os.path.join(licence_dir, "LGPL-3.0-only.txt")),
        ("GNU General Public License, version 3 (which the LGPL version 3 builds on)",
         os.path.join(licence_dir, "GPL-3.0-only.txt")),
    ]
    with open(args.out, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(notices.text(licences))


if __name__ == "__main__":
    sys.exit(main())
