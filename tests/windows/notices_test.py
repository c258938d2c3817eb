#!/usr/bin/env python3
"""The Windows zip's third-party notices: every program and DLL in the zip is listed in
THIRD-PARTY-NOTICES.txt with what it holds, every part listed has its section with a licence
text, the Qt DLLs name the Qt version they are and where their source is, and the licence Qt is
used under (LGPL 3, with the GPL 3 it builds on) is there in full.

Usage: notices_test.py ZIP QT_VERSION
"""
import re
import sys
import zipfile

RULE = "=" * 100


def sections(text):
    """The notice file's list (file -> titles) and its sections (title -> text)."""
    head, *rest = text.split("\n" + RULE + "\n")
    listed, current = {}, None
    for line in head.splitlines():
        match = re.match(r"  (\S.*?)\s{2,}(\S.*)$", line) or re.match(r"  \s+(\S.*)$", line)
        if match and len(match.groups()) == 2:
            current = match.group(1)
            listed[current] = [match.group(2)]
        elif match and current:
            listed[current].append(match.group(1))
    found = {}
    for title_block, body in zip(rest[0::2], rest[1::2]):
        found[title_block.splitlines()[0]] = body.strip()
    return listed, found


def main():
    zip_path, qt_version = sys.argv[1], sys.argv[2]
    with zipfile.ZipFile(zip_path) as z:
        names = z.namelist()
        top = names[0].split("/")[0]
        text = z.read(f"{top}/THIRD-PARTY-NOTICES.txt").decode("utf-8").replace("\r\n", "\n")
    shipped = sorted(n[len(top) + 1:].replace("/", "\\") for n in names
                     if n.lower().endswith((".dll", ".exe")))
    assert len(shipped) >= 5, shipped
    listed, found = sections(text)

    unlisted = [s for s in shipped if s not in listed]
    assert not unlisted, f"shipped without a notice: {unlisted}"
    for name, titles in listed.items():
        for title in titles:
            assert title in found, f"{name}: '{title}' is listed but has no section"
            # Only a part in the public domain comes without a licence text.
            assert len(found[title]) > 200 or found[title].startswith("Licence: Public Domain"), \
                f"{name}: the section '{title}' holds no licence"

    qt = [s for s in shipped if re.match(r"(Qt6\w+\.dll|plugins\\.*)$", s)]
    assert qt and all("Qt" in listed[s] for s in qt), {s: listed[s] for s in qt}
    statement = found["Qt"]
    assert f"Qt {qt_version}:" in statement, statement[:300]
    assert re.search(r"https://snapshot\.debian\.org/package/qt6-base/\S+/", statement), statement
    assert any("PCRE2" in t for t in listed["Qt6Core.dll"]), listed["Qt6Core.dll"]
    assert any(t.startswith("Debian package") for t in listed["libstdc++-6.dll"])
    assert any(t.startswith("Debian package") for t in listed["monthchart.exe"])

    lgpl = next(body for title, body in found.items() if title.startswith("GNU Lesser"))
    assert "GNU LESSER GENERAL PUBLIC LICENSE" in lgpl and "Version 3, 29 June 2007" in lgpl
    gpl = next(body for title, body in found.items() if title.startswith("GNU General"))
    assert "GNU GENERAL PUBLIC LICENSE" in gpl and "END OF TERMS AND CONDITIONS" in gpl
    print(f"notices: {len(shipped)} programs and DLLs, each with its parts' licences; "
          f"{len(found)} sections")


if __name__ == "__main__":
    main()
