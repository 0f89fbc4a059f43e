#!/usr/bin/env python3
"""Writes the HTML editor's built-in symbol table,
resources/htmledit/resources/ini/symbols.ini.

Run by hand when the table changes; the file it writes is committed. Keys
outside ASCII are written in the settings reader's own escapes ("%E1",
"%U010D"), which is how it reads key names back; values holding ";" or ","
are quoted, as the reader takes ";" for a comment and "," for a list."""

import os
import unicodedata

MISC = [
    ("Pevná mezera", ":&nbsp;"),
    ("Zavináč", "Arial:0x40"),
    ("Apostrof", ":&apos;"),
    ("Copyright", ":&copy;"),
    ("Negace", ":&not;"),
    ("Yen", ":&yen;"),
    ("Druhá mocnina", ":&sup2;"),
    ("Uhel ostry", "Korvan_symbol:&#8737;"),
    ("Uhel tupy", "Korvan_symbol:&#9665;"),
    ("Rovnoběžník", "Korvan_symbol:&#9649;"),
    ("Ctverec", "Korvan_symbol:&#9723;"),
    ("Obdélník", "Korvan_symbol:&#9645;"),
    ("Stupně Celsia", "Korvan_symbol:&#8451;"),
    ("Pro všechny", "Korvan_symbol:&#8704;"),
    ("Suma", "Korvan_symbol:&#8721;"),
    ("Nekonečno", "Korvan_symbol:&#8734;"),
]

SYMBOLS_1 = [8592, 8593, 8594, 8595, 8596, 8597, 8709, 8712, 8713, 8715, 8716, 8723, 8737, 8741, 8742,
             8745, 8746, 8769, 8775, 8777, 8784, 8806, 8807]
SYMBOLS_1_FONT = {8712, 8713, 8723, 8741, 8742, 8745, 8746}
SYMBOLS_2 = [8834, 8835, 8838, 8839, 8836, 8837, 8840, 8841, 8869, 8894, 8764, 91, 93, 10216, 10217, 8614,
             8773, 9711, 9651, 9633, 9645, 92, 8800, 215, 216]
SYMBOLS_2_FONT = {8869, 9645}


def escaped_key(key):
    out = []
    for ch in key:
        code = ord(ch)
        if code < 0x80:
            out.append(ch)
        elif code <= 0xFF:
            out.append("%%%02X" % code)
        else:
            out.append("%%U%04X" % code)
    return "".join(out)


def named(codes, fonts=frozenset()):
    rows = []
    for code in codes:
        name = unicodedata.name(chr(code), "GREEK UNASSIGNED").replace(" ", "_")
        font = "Korvan_symbol" if code in fonts else ""
        rows.append((name, "%s:&#%d;" % (font, code)))
    return rows


def main():
    sections = [
        ("Ruzne", MISC),
        ("Recka velka", named(range(0x391, 0x3AA))),
        ("Recka mala", named(range(0x3B1, 0x3CA))),
        ("Symboly 1", named(SYMBOLS_1, SYMBOLS_1_FONT)),
        ("Symboly 2", named(SYMBOLS_2, SYMBOLS_2_FONT)),
    ]
    lines = []
    for title, rows in sections:
        if lines:
            lines.append("")
        lines.append("[%s]" % title)
        for key, value in rows:
            if ";" in value or "," in value:
                value = '"%s"' % value
            lines.append("%s=%s" % (escaped_key(key), value))
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "resources", "htmledit", "resources", "ini", "symbols.ini")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")
    print("%s: %d symbols in %d sections" % (path, sum(len(r) for _, r in sections), len(sections)))


if __name__ == "__main__":
    main()
