#!/usr/bin/env python3
"""What each library and plugin of a Qt build holds of other people's code, read from the build
itself, while its sources and objects are still there.

Qt's sources say where third-party code lies: a qt_attribution.json beside it names the files
(its "Path" or "Files", else its whole folder), the licence and the copyright. A built DLL holds
such code when any file that went into it lies there: a source compiled into it (its own, or of a
static library linked into it), a header one of those included (as ninja's dependency log
recorded), or a file built in as a resource.

Usage: qt_attributions.py QT_SOURCE QT_BUILD OUT.json
Writes {"libraries": {"bin/Qt6Core.dll": ["zlib", ...], ...}, "components": {"zlib": {...}}}
with each component's name, version, homepage, licence and its licence texts.
"""
import json
import os
import re
import subprocess
import sys


def attributions(source):
    """Every attribution of the source tree but its tests', with the files each covers."""
    found = []
    for folder, dirs, files in os.walk(os.path.join(source, "src")):
        dirs[:] = [d for d in dirs if d != "tests"]
        if "qt_attribution.json" not in files:
            continue
        with open(os.path.join(folder, "qt_attribution.json"), encoding="utf-8") as f:
            entries = json.loads(f.read(), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            if entry.get("Path"):
                covered = [entry["Path"]]
            elif entry.get("Files"):
                # A string of names before Qt 6.8, a list of them from 6.8 on.
                files_entry = entry["Files"]
                covered = (files_entry if isinstance(files_entry, list)
                           else re.split(r"[\s,]+", files_entry.strip()))
            else:
                covered = [""]
            entry["covered"] = [os.path.realpath(os.path.join(folder, c)) for c in covered]
            entry["folder"] = folder
            found.append(entry)
    return found


def lines(value):
    """A field that is a string, or (from Qt 6.8 on) a list of its lines."""
    return "\n".join(value) if isinstance(value, list) else value


def licence_texts(entry, source):
    names = entry.get("LicenseFiles") or ([entry["LicenseFile"]] if entry.get("LicenseFile")
                                          else [])
    paths = [os.path.join(entry["folder"], name) for name in names]
    if not paths:
        # Without a file of its own, the texts of its SPDX identifiers, which Qt keeps (from
        # 6.8 on) in the source's LICENSES folder.
        for licence in re.findall(r"[A-Za-z0-9.+-]+", entry.get("LicenseId", "")):
            path = os.path.join(source, "LICENSES", licence + ".txt")
            if licence not in ("AND", "OR", "WITH") and os.path.isfile(path):
                paths.append(path)
    if entry.get("CopyrightFile"):
        paths = [os.path.join(entry["folder"], entry["CopyrightFile"]), *paths]
    texts = []
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as f:
            texts.append(f.read().strip())
    return texts


def ninja(build, *args):
    return subprocess.run(["ninja", "-C", build, *args], check=True, capture_output=True,
                          text=True).stdout


def built_libraries(build):
    """The DLLs the build links, by their paths in the build folder."""
    return [line.split(":")[0] for line in ninja(build, "-t", "targets", "all").splitlines()
            if re.match(r"\S+\.dll: \S+_LINKER__", line)]


def recorded_headers(build):
    """Each object's headers, as the compiler told ninja."""
    headers, target = {}, None
    for line in ninja(build, "-t", "deps").splitlines():
        if line and not line.startswith(" "):
            target = line.split(":")[0]
            headers[target] = []
        elif line.strip() and target:
            headers[target].append(line.strip())
    return headers


def inputs(build, library, headers):
    """Every file the library was built from, however deep: ninja's graph of it, down to (not
    into) the other shared libraries it links, and the headers of each object in that graph."""
    graph = ninja(build, "-t", "graph", library)
    labels = dict(re.findall(r'^"(\w+)" \[label="([^"]+)"', graph, re.M))
    made_from = {}
    # A dotted arrow is an order-only input: built before, but nothing of it goes in.
    for source, made, rule, style in re.findall(
            r'^"(\w+)" -> "(\w+)"(?: \[label=" ?([^"]*)")?(?: \[arrowhead=none( style=dotted)?)?',
            graph, re.M):
        if not style:
            made_from.setdefault(made, []).append((source, rule))
    files, seen = set(), set()
    todo = [node for node, label in labels.items() if label == library]
    while todo:
        node = todo.pop()
        if node in seen:
            continue
        seen.add(node)
        label = labels.get(node, "")
        if re.search(r"(SHARED|MODULE)_LIBRARY_LINKER", label) and not built_here(graph, node,
                                                                               labels, library):
            continue
        if not re.search(r"_LINKER__|^CXX_COMPILER|^C_COMPILER|^CUSTOM_COMMAND|^phony", label):
            files.add(label)
        for source, rule in made_from.get(node, ()):
            if not re.search(r"(SHARED|MODULE)_LIBRARY_LINKER", rule):
                todo.append(source)
    for f in list(files):
        files.update(headers.get(f, ()))
    return {os.path.realpath(os.path.join(build, f)) for f in files}


def built_here(graph, edge, labels, library):
    """Whether the link step is the library's own, not one of a library it links."""
    outputs = re.findall(rf'^"{edge}" -> "(\w+)"$', graph, re.M)
    return any(labels.get(o) == library for o in outputs)


def holds(files, entry):
    for covered in entry["covered"]:
        if covered in files or any(f.startswith(covered + os.sep) for f in files):
            return True
    return False


def main():
    source, build, out = (os.path.abspath(a) for a in sys.argv[1:4])
    entries = attributions(source)
    headers = recorded_headers(build)
    libraries, used = {}, {}
    for library in built_libraries(build):
        files = inputs(build, library, headers)
        ids = []
        for entry in entries:
            if holds(files, entry):
                ids.append(entry["Id"])
                used[entry["Id"]] = entry
        libraries[library] = sorted(ids)
    components = {
        key: {
            "name": entry["Name"],
            "version": entry.get("Version", ""),
            "homepage": entry.get("Homepage", ""),
            "licence": lines(entry.get("License", "")),
            "copyright": lines(entry.get("Copyright", "")),
            "texts": licence_texts(entry, source),
        }
        for key, entry in sorted(used.items())
    }
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"libraries": libraries, "components": components}, f, indent=1,
                  ensure_ascii=False)


if __name__ == "__main__":
    main()
