#!/usr/bin/env python3
"""The program's version resource, as Explorer's properties and the list of programs read it: an
English and a Korean block, each naming the product (the Korean one as the Start menu entry on a
Korean Windows does, "월별 차트"), the project's version and the licence, and a translation
table that lists both.

Usage: version_resource_test.py WINDRES PROGRAM.exe VERSION
"""
import re
import subprocess
import sys


def text(value):
    """A resource string as windres writes it back: plain, or L"..." with \\x escapes."""
    return re.sub(r"\\x([0-9a-fA-F]{4})", lambda m: chr(int(m.group(1), 16)), value)


def main():
    windres, program, version = sys.argv[1:4]
    rc = subprocess.run([windres, "-i", program, "-O", "rc"], check=True, capture_output=True,
                        text=True).stdout
    blocks = {}
    for language, body in re.findall(r'BLOCK "([0-9A-Fa-f]{8})"\s*BEGIN(.*?)END', rc, re.S):
        blocks[language.upper()] = {k: text(v) for k, v in
                                    re.findall(r'VALUE "(\w+)", L?"([^"]*)"', body)}
    assert set(blocks) == {"040904B0", "041204B0"}, blocks.keys()
    expected = {"040904B0": "Month Chart", "041204B0": "월별 차트"}
    for language, values in blocks.items():
        assert values["ProductName"] == expected[language], (language, values)
        assert values["FileDescription"] == expected[language], (language, values)
        assert values["ProductVersion"] == version == values["FileVersion"], values
        assert "MIT" in values["LegalCopyright"], values
    translation = re.search(r'VALUE "Translation",\s*(.*)', rc).group(1)
    pairs = [int(n, 16) for n in re.findall(r"0x([0-9a-fA-F]+)", translation)]
    assert 0x409 in pairs and 0x412 in pairs, translation
    print("version resource: English and Korean blocks, version", version)


if __name__ == "__main__":
    main()
