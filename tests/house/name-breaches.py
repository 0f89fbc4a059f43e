#!/usr/bin/env python3
"""Builds, in a temporary folder, a small tree that breaks both house rules
(a utility including the window's header, an item calling one of the
window's forwards, taken from the header itself), runs the house check on it
and prints its output. CTest compares that output with what must be named."""
import os
import runpy
import subprocess
import sys
import tempfile

source = sys.argv[1]
check = os.path.join(source, 'tools', 'house', 'check-house.py')
header = os.path.join(source, 'src', 'mainwindow', 'MainWindow.h')
# The check's own reading of the header, without running the check.
forward_names = runpy.run_path(check)['forward_names']
forward = sorted(forward_names(open(header, encoding='utf-8').read()))[0]

with tempfile.TemporaryDirectory() as root:
    os.makedirs(os.path.join(root, 'src', 'util'))
    os.makedirs(os.path.join(root, 'src', 'items'))
    with open(os.path.join(root, 'src', 'util', 'Breach.cpp'), 'w') as f:
        f.write('// A utility that reaches up to the window.\n\n#include "mainwindow/MainWindow.h"\n')
    with open(os.path.join(root, 'src', 'items', 'Breach.cpp'), 'w') as f:
        f.write('// A comment naming MainWindow::%s() does not count;\n' % forward)
        f.write('// the call below does.\n\n')
        f.write('void breach()\n{\n    vq::MainWindow::%s();\n}\n' % forward)
    allow = os.path.join(root, 'none.txt')
    open(allow, 'w').close()
    done = subprocess.run([sys.executable, check, '--root', root, '--header', header, '--allow', allow],
                          capture_output=True, text=True)
    print(done.stdout, end='')
    print('exit %d' % done.returncode)
