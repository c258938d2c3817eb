#!/usr/bin/env python3
"""Compares Windows' code page 949 conversion with glibc's, as the program does it on each
system: every two-byte sequence decoded, every UTF-16 unit encoded, and random texts and byte
strings from one start. The codes where the two systems differ must be exactly those listed in
the expected differences; random texts must convert on each system as their characters do one
by one, and alike on both wherever no listed code takes part.

Usage: compare_cp949.py EXPECTED_DIFFERENCES LINUX_TABLE_COMMAND -- WINDOWS_TABLE_COMMAND...
"""
import subprocess
import sys

START, COUNT = "20261218", "5000"


def table(command):
    out = subprocess.run(command + [START, COUNT], check=True, capture_output=True).stdout
    lines = out.decode("ascii").replace("\r\n", "\n").splitlines()
    entries = {}
    for line in lines:
        tag, key, *values = line.split()
        entries[(tag, key)] = tuple(values)
    return entries


def decode_model(entries, data):
    """Decoding as the program does it, from the decoding of each pair alone."""
    out, i = [], 0
    while i < len(data):
        if data[i] < 0x80:
            out.append(f"{data[i]:04X}")
            i += 1
            continue
        if i + 1 < len(data):
            pair = entries[("D", f"{data[i]:02X}{data[i + 1]:02X}")]
            if len(pair) == 1:
                out.append(pair[0])
                i += 2
                continue
        out.append("FFFD")
        i += 1
    return tuple(out)


def encode_model(entries, units):
    out, i = [], 0
    while i < len(units):
        u = int(units[i], 16)
        if 0xD800 <= u <= 0xDBFF and i + 1 < len(units) and 0xDC00 <= int(units[i + 1], 16) <= 0xDFFF:
            out.append("3F")  # a character beyond the first plane, which the code page lacks
            i += 2
            continue
        out.extend(entries[("E", f"{u:04X}")])
        i += 1
    return tuple(out)


def expected_differences(path):
    """(tag, code) -> (glibc's result, Windows' result), from lines "TAG CODE | glibc | Windows"."""
    listed = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                code, glibc, windows = (part.split() for part in line.split("|"))
                listed[tuple(code)] = (tuple(glibc), tuple(windows))
    return listed


def main():
    split = sys.argv.index("--")
    expected_path, linux_command, windows_command = sys.argv[1], sys.argv[2:split], sys.argv[split + 1:]
    linux, windows = table(linux_command), table(windows_command)
    failures = []

    codes = [k for k in linux if k[0] in "DE"]
    if set(codes) != {k for k in windows if k[0] in "DE"}:
        failures.append("the two tables do not cover the same codes")
    differing = {k for k in codes if linux[k] != windows.get(k)}
    listed = expected_differences(expected_path)
    for code in sorted(differing | set(listed)):
        found = (linux.get(code, ()), windows.get(code, ()))
        if listed.get(code) != found:
            failures.append(f"{' '.join(code)} | {' '.join(found[0])} | {' '.join(found[1])}"
                            f"   (listed: {listed.get(code, 'alike')})")

    differing_units = {key for tag, key in differing if tag == "E"}
    differing_pairs = {key for tag, key in differing if tag == "D"}
    for n in range(int(COUNT)):
        key = f"{n:04X}"
        text, data = linux[("T", key)], bytes(int(b, 16) for b in linux[("B", key)])
        if windows[("T", key)] != text or windows[("B", key)] != linux[("B", key)]:
            failures.append(f"random input {n} differs between the two tools")
            continue
        for name, entries in (("glibc", linux), ("Windows", windows)):
            if entries[("R", key)] != encode_model(entries, text):
                failures.append(f"{name}: random text {n} encodes unlike its characters")
            if entries[("S", key)] != decode_model(entries, data):
                failures.append(f"{name}: random bytes {n} decode unlike their pairs")
        if not differing_units.intersection(text) and linux[("R", key)] != windows[("R", key)]:
            failures.append(f"random text {n}: the systems differ without a listed code")
        pairs = {f"{data[i]:02X}{data[i + 1]:02X}" for i in range(len(data) - 1)}
        if not differing_pairs.intersection(pairs) and linux[("S", key)] != windows[("S", key)]:
            failures.append(f"random bytes {n}: the systems differ without a listed code")

    for failure in failures[:200]:
        print(failure)
    print(f"{len(codes)} codes and {COUNT} random texts and byte strings compared,"
          f" {len(differing)} codes differ as listed"
          if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
