#!/usr/bin/env python3
"""A second restore over a complete earlier copy, against the first.

The extraction table's corpus (16,589 files, 864 MB, zip -6) is restored by
extractor-cli restore into an empty folder (the first restore), then once more
into the folder the first one filled (the second: every file is identical, so
it reads and checks and writes nothing), and compare reads the same; into a
tmpfs and into a folder on the disk. Medians of the rounds; each ratio is to
the first restore's median on the same file system.
Targets: the second restore and compare at most 0.35x the first.

usage: second_restore.py CLI TMPFS DISK CORPUS [--runs N] [--total-mb M] [--files F]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys

from extract_table import make_archive, make_corpus
from restore_bench import run_once

HERE = os.path.dirname(os.path.abspath(__file__))


def backup_in(folder, corpus):
    """The corpus archive with an index beside it (an index names its data)."""
    archive, index = os.path.join(folder, "corpus.zip"), os.path.join(folder, "corpus.lxi")
    make_archive(corpus, archive)
    if not os.path.exists(index):
        subprocess.run([sys.executable, os.path.join(HERE, "write_index.py"), index, "corpus"], check=True)
    return index


def measure(title, cli, index, out, runs):
    peak_file = out + ".peak"
    first, second, compare = [], [], []
    for _ in range(runs):
        shutil.rmtree(out, ignore_errors=True)
        subprocess.run(["sync"], check=True)
        first.append(run_once([cli, "restore", "--to", out, index], peak_file)[0])
        subprocess.run(["sync"], check=True)
        second.append(run_once([cli, "restore", "--to", out, index], peak_file)[0])
        compare.append(run_once([cli, "compare", "--to", out, index], peak_file)[0])
    shutil.rmtree(out, ignore_errors=True)
    os.remove(peak_file)
    base = statistics.median(first)
    print(f"{title}:")
    for label, samples in (("first restore", first), ("second restore", second), ("compare", compare)):
        wall = statistics.median(samples)
        print(f"  {label:<16} median {wall:7.2f} s  {wall / base:5.2f}x the first", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("tmpfs")
    parser.add_argument("disk")
    parser.add_argument("corpus")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--total-mb", type=int, default=864)
    parser.add_argument("--files", type=int, default=16589)
    args = parser.parse_args()
    cli, corpus = os.path.abspath(args.cli), os.path.abspath(args.corpus)
    tmpfs, disk = os.path.abspath(args.tmpfs), os.path.abspath(args.disk)
    for folder in (tmpfs, disk):
        os.makedirs(folder, exist_ok=True)
    make_corpus(corpus, args.total_mb, args.files)
    index = backup_in(disk, corpus)
    print(f"corpus: {args.files} files, {args.total_mb} MB (zip -6); {args.runs} rounds, medians; "
          f"{len(os.sched_getaffinity(0))} usable processors", flush=True)
    measure("into tmpfs", cli, index, os.path.join(tmpfs, "out"), args.runs)
    measure("into disk (ext4)", cli, index, os.path.join(disk, "out"), args.runs)
    print(f"load average: {' '.join(open('/proc/loadavg').read().split()[:3])}")


if __name__ == "__main__":
    main()
