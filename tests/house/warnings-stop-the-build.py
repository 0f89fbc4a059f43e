#!/usr/bin/env python3
"""Compiles small files with the program library's own compile command (read
from the build's compile_commands.json): each planted warning must stop the
compiler, and its clean twin must compile without a word. With warnings
kept as warnings (a compiler the tree is not kept clean with) each planted
one must still be reported, and the compile go on.

Usage: warnings-stop-the-build.py BUILD_DIR stop|warn
Prints one line per file and exits 1 when one of them went otherwise.
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys
import tempfile

# name, planted, clean twin: each pair differs only in what the warning is
# about.
CASES = [
    ("deprecated Qt call",
     "#include <QtGlobal>\nint draw() { return qrand() % 6; }\n",
     "#include <QRandomGenerator>\nint draw() { return QRandomGenerator::global()->bounded(6); }\n"),
    ("deprecated own call",
     "[[deprecated(\"use next\")]] int old();\nint next();\nint f() { return old(); }\n",
     "[[deprecated(\"use next\")]] int old();\nint next();\nint f() { return next(); }\n"),
    ("function never used",
     "namespace {\nint twice(int a) { return 2 * a; }\n}\nint f(int a) { return a; }\n",
     "namespace {\nint twice(int a) { return 2 * a; }\n}\nint f(int a) { return twice(a); }\n"),
    ("result thrown away",
     "[[nodiscard]] bool shown();\nvoid f() { shown(); }\n",
     "[[nodiscard]] bool shown();\nbool f() { return shown(); }\n"),
    ("unsequenced change",
     "int f(int x) { return x++ + x; }\n",
     "int f(int x) { const int y = x++; return y + x; }\n"),
    ("parameter never used",
     "int f(int a, int b) { return a; }\n",
     "int f(int a, int) { return a; }\n"),
]


def library_command(build):
    """The compiler and the flags that shape its diagnostics, from the first
    file of the program library."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as listing:
        entries = json.load(listing)
    for entry in entries:
        words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        output = entry.get("output") or (words[words.index("-o") + 1] if "-o" in words else "")
        if "folvexcore.dir" not in output:
            continue
        kept = [words[0]]
        rest = iter(words[1:])
        for word in rest:
            if word == "-isystem":
                kept += [word, next(rest)]
            elif word in ("-o", "-c", "-include", "-MT", "-MF", "-MQ"):
                next(rest)
            elif word.startswith(("-W", "-w", "-D", "-I", "-std", "-f", "-O", "-g", "-pedantic")):
                kept.append(word)
        return kept
    return None


def compile_one(command, folder, name, text):
    source = os.path.join(folder, name + ".cpp")
    with open(source, "w", encoding="utf-8") as out:
        out.write(text)
    run = subprocess.run(command + ["-c", source, "-o", source + ".o"], capture_output=True, text=True)
    said = run.stdout + run.stderr
    return run.returncode, [line for line in said.splitlines() if "warning:" in line or "error:" in line]


def main():
    build, expect = sys.argv[1], sys.argv[2]
    command = library_command(build)
    if not command:
        print("no file of the program library in", os.path.join(build, "compile_commands.json"))
        return 1
    wrong = 0
    with tempfile.TemporaryDirectory() as folder, concurrent.futures.ThreadPoolExecutor() as pool:
        jobs = []
        for number, (case, planted, clean) in enumerate(CASES):
            jobs.append((case, "planted", pool.submit(compile_one, command, folder, f"planted{number}", planted)))
            jobs.append((case, "clean", pool.submit(compile_one, command, folder, f"clean{number}", clean)))
        for case, kind, job in jobs:
            code, lines = job.result()
            if kind == "clean":
                right = code == 0 and not lines
            elif expect == "stop":
                # Stopped by the warning itself, not by some other error.
                right = code != 0 and any("-Werror" in line for line in lines)
            else:
                right = code == 0 and any("warning:" in line for line in lines)
            first = lines[0].split(": ", 1)[-1] if lines else "nothing said"
            print(f"{'ok' if right else 'WRONG'}: {case}, {kind}: exit {code}, {first}")
            wrong += not right
    print(f"{wrong} of {len(jobs)} compiles went otherwise ({expect} expected of a warning)")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
