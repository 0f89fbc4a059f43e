#!/usr/bin/env python3
"""Builds ZIP archives for the tests, good and evil ones.

Usage: zip_fixture.py OUT.zip JSON
JSON is a list of entries, each an object with
  name      the entry name (text)
  enc       how the name is stored: "utf8flag" (zipfile's own way: UTF-8 with
            flag bit 11 when not ASCII), "utf8raw" (UTF-8 without the flag, as
            Info-ZIP on Linux stores it), "cp852" (code page 852, no flag)
  data      content as text (UTF-8), or
  zeros     a number of zero bytes as content
  symlink   make the entry a symbolic link to this target
  declared  the uncompressed size to write into both headers instead of the
            true one (a lying header)
  store     true to store instead of deflate
  count     write the entry this many times, "{}" in its name replaced by
            the number of each copy (0, 1, ...)
"""
import json
import struct
import sys
import zipfile

out, entries = sys.argv[1], json.loads(sys.argv[2])
entries = [dict(e, name=e["name"].replace("{}", str(i))) for e in entries for i in range(e.get("count", 1))]

orig_encode = zipfile.ZipInfo._encodeFilenameFlags
name_encodings = {}


def encode_flags(self):
    enc = name_encodings.get(self.filename, "utf8flag")
    if enc == "cp852":
        return self.filename.encode("cp852"), self.flag_bits
    if enc == "utf8raw":
        return self.filename.encode("utf-8"), self.flag_bits
    return orig_encode(self)


zipfile.ZipInfo._encodeFilenameFlags = encode_flags

with zipfile.ZipFile(out, "w") as z:
    for e in entries:
        zi = zipfile.ZipInfo(e["name"], date_time=(2024, 5, 6, 7, 8, 10))
        name_encodings[zi.filename] = e.get("enc", "utf8flag")
        zi.compress_type = zipfile.ZIP_STORED if e.get("store") else zipfile.ZIP_DEFLATED
        zi.create_system = 3
        if "symlink" in e:
            zi.external_attr = (0o120777 << 16)
            data = e["symlink"].encode("utf-8")
        elif e["name"].endswith("/"):
            zi.external_attr = (0o40755 << 16) | 0x10
            data = b""
        else:
            zi.external_attr = (0o100644 << 16)
            data = b"\0" * e["zeros"] if "zeros" in e else e.get("data", "").encode("utf-8")
        z.writestr(zi, data)

# Make the headers lie about sizes where asked.
lies = [e.get("declared") for e in entries]
if any(v is not None for v in lies):
    with open(out, "r+b") as f:
        blob = bytearray(f.read())
        with zipfile.ZipFile(out) as z:
            infos = z.infolist()
        pos = 0
        for i, info in enumerate(infos):
            cd = blob.index(b"PK\x01\x02", pos)
            pos = cd + 4
            if lies[i] is None:
                continue
            struct.pack_into("<I", blob, cd + 24, lies[i])
            struct.pack_into("<I", blob, info.header_offset + 22, lies[i])
        f.seek(0)
        f.write(blob)
