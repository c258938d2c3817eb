#!/usr/bin/env python3
"""The Windows program is linked with Windows' hardening: a relocatable image loaded at a
random base, also above 4 GB (DYNAMIC_BASE, HIGH_ENTROPY_VA, with its relocations kept), no code
run from data pages (NX_COMPAT), and the stack protector's checks.

Usage: hardening_test.py OBJDUMP PROGRAM.exe
"""
import re
import subprocess
import sys


def main():
    objdump, program = sys.argv[1], sys.argv[2]
    headers = subprocess.run([objdump, "-p", program], check=True, capture_output=True,
                             text=True).stdout
    block = re.search(r"DllCharacteristics\s+([0-9a-fA-F]+)\n((?:\t+\S+\n)*)", headers)
    assert block, "no DllCharacteristics in the headers"
    flags = set(block.group(2).split())
    missing = {"DYNAMIC_BASE", "HIGH_ENTROPY_VA", "NX_COMPAT"} - flags
    assert not missing, f"not set: {sorted(missing)}"
    assert "RELOCS_STRIPPED" not in headers.split("Characteristics", 1)[1].split("\n\n")[0], \
        "relocations stripped: the image cannot move"
    symbols = subprocess.run([objdump, "-x", program], check=True, capture_output=True,
                             text=True).stdout
    assert "__stack_chk_fail" in symbols, "no stack protector checks"
    print("hardening: dynamic base, high-entropy VA, NX compatible, stack protector")


if __name__ == "__main__":
    main()
