#!/usr/bin/env python3
"""Print which other src folders each folder's files include, as
"from -> to: count" (one count per #include line).

Usage: tools/folder-edges.py [folder ...]   (default: util titledb)
Run from the repository root or give --root.
"""
import argparse
import os
import re
import sys
from collections import Counter

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/')


def edges(root, folder):
    src = os.path.join(root, "src")
    areas = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))}
    counts = Counter()
    for dirpath, _dirs, files in os.walk(os.path.join(src, folder)):
        for name in files:
            if not name.endswith((".h", ".cpp", ".hpp", ".cc")):
                continue
            with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if m and m.group(1) in areas and m.group(1) != folder:
                        counts[m.group(1)] += 1
    return counts


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    ap.add_argument("folders", nargs="*", default=["util", "titledb"])
    args = ap.parse_args()
    for folder in args.folders:
        for to, n in sorted(edges(args.root, folder).items()):
            print(f"{folder} -> {to}: {n}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
