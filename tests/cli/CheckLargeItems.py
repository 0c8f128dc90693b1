"""Restores an item of more than 4 GiB from a ZIP backup (ZIP64, stored) and
from a folder copy, both sparse files, with the built extractor-cli, and checks the
restored file's size and the bytes that straddle 4 GiB and end it, which a
32-bit size or offset anywhere on the way would lose. The point is the 32-bit
Windows program under Wine.

    CheckLargeItems.py CLI SAMPLER WORK EMULATOR PATH_PREFIX

The programs run through EMULATOR, and the paths they are given start with
PATH_PREFIX (the drive that maps the host's root). Where EMULATOR runs 32-bit
code emulated (minutes per GiB) the test reports itself skipped (77)."""
import os
import shutil
import struct
import subprocess
import sys
import time
import zlib

from restore_checks import DATA, make_sample_index, report

SKIPPED = 77
NAME = ["Large", "disk image.bin"]
MIB = 1 << 20
SIZE = (4 << 30) + MIB + 7
# Zeros but for these bytes, at offsets a 32-bit count would wrap or cut.
MARKS = {(4 << 30) - 6: b"across 4 GiB", SIZE - 8: b"the end."}


def content_crc():
    """The CRC-32 of the item's content, read a MiB at a time."""
    zeros = bytes(MIB)
    crc = offset = 0
    for start, mark in sorted(MARKS.items()):
        while offset < start:
            step = min(MIB, start - offset)
            crc = zlib.crc32(zeros[:step], crc)
            offset += step
        crc = zlib.crc32(mark, crc)
        offset += len(mark)
    assert offset == SIZE
    return crc


def write_content(f, start):
    """The item's content at start: a hole where the file system allows, and the marks."""
    f.truncate(start + SIZE)
    for offset, mark in MARKS.items():
        f.seek(start + offset)
        f.write(mark)
    f.seek(start + SIZE)


def write_zip64_stored(path):
    """An archive of the one item, stored, its sizes in ZIP64 fields."""
    name = "/".join(NAME).encode()
    sizes = struct.pack("<HHQQ", 1, 16, SIZE, SIZE)  # the ZIP64 extra field
    dos_time, dos_date, crc, unknown = 14 << 11 | 30 << 5, (2024 - 1980) << 9 | 3 << 5 | 5, content_crc(), 0xFFFFFFFF
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 45, 0, 0, dos_time, dos_date, crc, unknown, unknown, len(name),
                        len(sizes))
    central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 45, 45, 0, 0, dos_time, dos_date, crc, unknown, unknown,
                          len(name), len(sizes), 0, 0, 0, 0, 0) + name + sizes
    with open(path, "wb") as f:
        f.write(local + name + sizes)
        write_content(f, f.tell())
        directory = f.tell()
        f.write(central)
        end64 = f.tell()
        f.write(struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, 1, 1, len(central), directory))
        f.write(struct.pack("<IIQI", 0x07064B50, 0, end64, 1))
        f.write(struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(central), 0xFFFFFFFF, 0))


def make_backup(folder, kind, sampler, emulator, prefix):
    make_sample_index(folder, sampler, emulator, prefix)
    if kind == "zip":
        write_zip64_stored(os.path.join(folder, DATA + ".zip"))
        return []
    path = os.path.join(folder, DATA, *NAME)
    os.makedirs(os.path.dirname(path))
    with open(path, "wb") as f:
        write_content(f, 0)
    # The sample index expects a ZIP archive; a folder copy beside it is its first version.
    return ["--version", "1"]


def check_restored(path):
    if not os.path.isfile(path):
        return ["not restored"]
    failures = []
    if os.path.getsize(path) != SIZE:
        failures.append(f"{os.path.getsize(path)} bytes, expected {SIZE}")
    with open(path, "rb") as f:
        for offset, mark in MARKS.items():
            f.seek(offset)
            found = f.read(len(mark))
            if found != mark:
                failures.append(f"at {offset} {found!r}, expected {mark!r}")
    return failures


def check(kind, work, cli, sampler, emulator, prefix):
    folder = os.path.join(work, kind)
    version = make_backup(folder, kind, sampler, emulator, prefix)
    target = os.path.join(folder, "restored")
    began = time.monotonic()
    restored = subprocess.run([emulator, cli, "restore", "--to", prefix + target] + version +
                              [prefix + os.path.join(folder, "sample.lxi")], capture_output=True)
    seconds = time.monotonic() - began
    failures = [] if restored.returncode == 0 else [f"exit status {restored.returncode}, expected 0"]
    failures += check_restored(os.path.join(target, *NAME))
    shutil.rmtree(folder)  # gigabytes: gone before the next kind
    if not report(kind, failures, restored):
        return False
    print(f"{kind}: {SIZE} bytes restored in {seconds:.1f} s")
    return True


def main(cli, sampler, work, emulator, prefix):
    if subprocess.run([emulator, "--emulated", cli]).returncode == 0:
        print("skipped: 32-bit code runs emulated here, where restoring 8 GiB takes many minutes")
        return SKIPPED
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    results = [check(kind, work, cli, sampler, emulator, prefix) for kind in ("zip", "folder")]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
