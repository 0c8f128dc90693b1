#!/usr/bin/env python3
"""Writes a ZIP backup of COUNT stored one-byte items in 1,000 top-level
folders ("d0000/f0000" ...), or FOLDERS, and its index NAME.lxi beside it:
the shape of a whole profile's backup, where the number of items, not their
size, is the cost. Made once; an existing pair is kept.

usage: make_small_items.py FOLDER NAME COUNT [FOLDERS]"""
import os
import subprocess
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDERS = 1000


def main(folder, name, count, folders=FOLDERS):
    os.makedirs(folder, exist_ok=True)
    archive, index = os.path.join(folder, name + ".zip"), os.path.join(folder, name + ".lxi")
    if not os.path.exists(archive):
        per_folder = -(-count // folders)
        with zipfile.ZipFile(archive + ".part", "w", zipfile.ZIP_STORED, allowZip64=True) as z:
            for item in range(count):
                z.writestr(f"d{item // per_folder:04}/f{item % per_folder:04}", b"x")
        os.rename(archive + ".part", archive)
    if not os.path.exists(index):
        subprocess.run([sys.executable, os.path.join(HERE, "write_index.py"), index, name], check=True)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]) if len(sys.argv) > 4 else FOLDERS)
