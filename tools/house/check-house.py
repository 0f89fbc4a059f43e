#!/usr/bin/env python3
"""Keeps two house rules of the source tree.

1. The window's header (mainwindow/MainWindow.h) is included by files of
   src/app, src/util and src/titledb only where window-includes.txt names
   them: those folders sit below the window.
2. Outside src/mainwindow nothing calls the window's forwards of the prompts
   and the title context (its members that only hand over to them): code
   calls prompts:: and titlecontext:: by their own names. The forwards
   are read from the window's header: every member whose body is one of them.

Usage: check-house.py [--root DIR] [--header FILE] [--allow FILE]
Prints each breach as "path:line: text" and exits 1 when there is one.
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LOW_FOLDERS = ('src/app/', 'src/util/', 'src/titledb/')
SCANNED = ('src', 'tests', 'bench', 'tools')
INCLUDE = re.compile(r'^\s*#\s*include\s+"mainwindow/MainWindow\.h"')


def forward_names(header_text):
    """Members of the window whose whole body hands over to prompts:: or
    titlecontext:: (functions and the static references)."""
    names = set()
    # static inline T &name = prompts::x;
    for m in re.finditer(r'static\s+inline\s+[\w:<>\s\*]+&\s*(\w+)\s*=\s*(?:prompts|titlecontext)::', header_text):
        names.add(m.group(1))
    # static T name(args) { return prompts::x(...); }  (the body may wrap)
    for m in re.finditer(r'static\s+[\w:<>\s\*&]+?\b(\w+)\s*\(([^;{}]*)\)\s*(?:const\s*)?\{([^{}]*)\}', header_text):
        body = m.group(3).strip()
        if re.match(r'(?:return\s+)?(?:prompts|titlecontext)::\w+\s*\(', body):
            names.add(m.group(1))
    return names


def read_allowed(path):
    allowed = set()
    if not os.path.isfile(path):
        return allowed
    for line in open(path, encoding='utf-8'):
        line = line.split('#', 1)[0].strip()
        if line:
            allowed.add(line)
    return allowed


def source_files(root):
    for top in SCANNED:
        base = os.path.join(root, top)
        for folder, dirs, files in os.walk(base):
            dirs[:] = [d for d in dirs if not d.startswith('build')]
            for name in files:
                if name.endswith(('.cpp', '.h')):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, root).replace(os.sep, '/'), path


def strip_comments(line, in_block):
    """The code of one line without // and /* */ comments (string literals
    are rare enough here to be taken as code)."""
    out = ''
    i = 0
    while i < len(line):
        if in_block:
            end = line.find('*/', i)
            if end < 0:
                return out, True
            i = end + 2
            in_block = False
            continue
        if line.startswith('//', i):
            break
        if line.startswith('/*', i):
            in_block = True
            i += 2
            continue
        out += line[i]
        i += 1
    return out, in_block


def check(root, header, allowed_path):
    header_text = open(header, encoding='utf-8').read()
    forwards = forward_names(header_text)
    if not forwards:
        return ['%s: no forwards found in the window\'s header' % header]
    use = re.compile(r'\bMainWindow::(%s)\b' % '|'.join(sorted(forwards)))
    allowed = read_allowed(allowed_path)
    breaches = []
    for rel, path in sorted(source_files(root)):
        if rel.startswith('src/mainwindow/'):
            continue
        in_block = False
        low = rel.startswith(LOW_FOLDERS)
        for number, line in enumerate(open(path, encoding='utf-8', errors='replace'), 1):
            if low and INCLUDE.match(line) and rel not in allowed:
                breaches.append('%s:%d: includes the window\'s header (not in %s)'
                                % (rel, number, os.path.basename(allowed_path)))
            code, in_block = strip_comments(line, in_block)
            m = use.search(code)
            if m:
                breaches.append('%s:%d: uses the window\'s forward MainWindow::%s' % (rel, number, m.group(1)))
    return breaches


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--root', default=os.path.normpath(os.path.join(HERE, '..', '..')))
    parser.add_argument('--header')
    parser.add_argument('--allow', default=os.path.join(HERE, 'window-includes.txt'))
    args = parser.parse_args()
    header = args.header or os.path.join(args.root, 'src', 'mainwindow', 'MainWindow.h')
    breaches = check(args.root, header, args.allow)
    for breach in breaches:
        print(breach)
    if breaches:
        print('%d breach(es) of the house rules' % len(breaches))
        return 1
    print('house rules kept')
    return 0


if __name__ == '__main__':
    sys.exit(main())
