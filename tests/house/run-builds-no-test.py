#!/usr/bin/env python3
"""What scripts/run builds: the targets of scripts/program-targets.txt and
everything they need, asked of the build tool. Fails when a test program or
benchmark is among it, or when the program itself is not."""
import os
import subprocess
import sys

root, build = sys.argv[1], sys.argv[2]
with open(os.path.join(root, "scripts", "program-targets.txt"), encoding="utf-8") as listing:
    targets = [line.split("#", 1)[0].strip() for line in listing]
targets = [t for t in targets if t]
if "folvex" not in targets:
    print("scripts/program-targets.txt does not name the program")
    sys.exit(1)
inputs = subprocess.run(["ninja", "-C", build, "-t", "inputs"] + targets, check=True,
                        capture_output=True, text=True).stdout.split()
# Object files and generated sources of the test and benchmark folders lie
# under build/tests and build/bench.
built = [p for p in inputs if p.startswith(("tests/", "bench/"))]
for path in built[:20]:
    print("scripts/run would build", path)
print(f"{len(targets)} targets, {len(inputs)} inputs, {len(built)} of tests or benchmarks")
sys.exit(1 if built else 0)
