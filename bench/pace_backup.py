#!/usr/bin/env python3
"""Writes the ZIP data of the window's pace benchmarks into FOLDER beside the
sample index (whose elements are Letters\\ and notes.txt): 3,002 files of
about 1.4 KB, the last of them stored with damaged data."""
import sys
import zipfile
from pathlib import Path

folder = Path(sys.argv[1])
archive = folder / "Sample backup 2024-03-05_14-30.zip"
damaged_text = b"this item will be damaged on the disc\r\n"
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as zip_file:
    zip_file.writestr("Letters/letter.txt", b"Dear reader,\r\nthis letter was restored.\r\n")
    zip_file.writestr("notes.txt", b"notes\r\n")
    for i in range(2999):
        zip_file.writestr(f"Letters/Many/item{i:04}.txt", (f"item {i} " * 200)[:1400].encode())
    zip_file.writestr(zipfile.ZipInfo("Letters/zz-damaged.txt"), damaged_text, zipfile.ZIP_STORED)
data = archive.read_bytes()
archive.write_bytes(data.replace(damaged_text, damaged_text.replace(b"will", b"WILL"), 1))
