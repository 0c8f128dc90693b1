#!/usr/bin/env python3
"""The extraction table: extractor-cli extract against the peers that are
installed (bsdtar, 7zz, unzip), into a tmpfs and into a folder on the disk,
fresh (an empty folder) and over an earlier copy (the same tree already there),
with medians and the ratio to the fastest peer in each row.

usage: extract_table.py EXTRACTOR_CLI WORK_TMPFS WORK_DISK CORPUS_DIR
                        [--runs N] [--total-mb M] [--files F] [--rows tmpfs,disk,over] [--million]
                        [--also LABEL=PROGRAM]...

Every command runs once in each condition to warm the cache (and to leave the
earlier copy), then N rounds (default 3) run every command once in turn, so
that a change of load touches all alike. Outputs are removed (fresh rows) and
the file systems synced between runs, outside the timing. Peak memory is GNU
time's largest resident set.

--also adds another build of extractor-cli (an earlier commit's, say) to every
row under its own label, so that before and after are measured side by side.

--million adds the small-files rows: 1,000,000 one-byte items in 1,000
folders, listed (extractor-cli list) and extracted into the tmpfs.

--folder adds the folder-backup rows: the corpus as a folder copy with its
index, restored (extractor-cli restore) against cp -r, the backup and the
output on one file system, the tmpfs and the disk.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import zipfile

from restore_bench import run_once  # one way to time a run, for both benches

HERE = os.path.dirname(os.path.abspath(__file__))
PEERS = ("bsdtar", "7zz", "unzip", "cp -r")


def peers(archive):
    found = []
    if shutil.which("bsdtar"):
        found.append(("bsdtar", lambda o: ["bsdtar", "-xf", archive, "-C", o]))
    if shutil.which("7zz"):
        found.append(("7zz", lambda o: ["7zz", "x", "-y", "-bd", "-bso0", "-bsp0", "-o" + o, archive]))
    if shutil.which("unzip"):
        found.append(("unzip", lambda o: ["unzip", "-q", "-o", archive, "-d", o]))
    return found


def measure_row(title, tools, out_root, runs, fresh):
    """One condition: every tool has its own output folder below out_root."""
    peak_file = out_root + ".peak"
    os.makedirs(out_root, exist_ok=True)

    def one(label, argv_for):
        out = os.path.join(out_root, label.replace(" ", "_"))
        if fresh:
            shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out, exist_ok=True)
        subprocess.run(["sync"], check=True)
        figures = run_once(argv_for(out), peak_file)
        if fresh:  # a tmpfs holds one output at a time (a million files take 4 GB)
            shutil.rmtree(out, ignore_errors=True)
        return figures

    for label, argv_for in tools:
        one(label, argv_for)
    samples = {label: [] for label, _ in tools}
    for _ in range(runs):
        for label, argv_for in tools:
            samples[label].append(one(label, argv_for))
    os.remove(peak_file)
    shutil.rmtree(out_root, ignore_errors=True)
    results = {}
    for label, _ in tools:
        results[label] = (statistics.median(w for w, _, _ in samples[label]),
                          statistics.median(c for _, c, _ in samples[label]),
                          max(p for _, _, p in samples[label]))
    mine = [label for label in results if label not in PEERS]
    others = {label: row for label, row in results.items() if label in PEERS}
    fastest = min(others.items(), key=lambda item: item[1][0]) if others else None
    print(f"{title}:")
    for label, (wall, cpu, peak) in results.items():
        ratio = f"  {wall / fastest[1][0]:5.2f}x {fastest[0]}" if fastest and label in mine else ""
        print(f"  {label:<24} median {wall:7.2f} s  cpu {cpu:7.2f} s  peak {peak / 1024:7.1f} MiB{ratio}",
              flush=True)
    return results


def make_corpus(corpus, total_mb, files):
    stamp = f"{total_mb} {files}"
    done = os.path.join(corpus, ".done")
    if os.path.exists(done) and open(done).read() == stamp:
        return
    shutil.rmtree(corpus, ignore_errors=True)
    os.makedirs(corpus)
    subprocess.run([sys.executable, os.path.join(HERE, "make_zip_corpus.py"), corpus, str(total_mb), str(files)],
                   check=True)
    with open(done, "w") as f:
        f.write(stamp)


def make_archive(corpus, archive):
    """zip -6 (its default level) of the corpus, made again for a new corpus."""
    done = os.path.join(corpus, ".done")
    if os.path.exists(archive) and os.path.getmtime(archive) > os.path.getmtime(done):
        return
    if os.path.exists(archive):
        os.remove(archive)
    subprocess.run(["zip", "-q", "-6", "-r", "-X", archive, ".", "-x", ".done"], cwd=corpus, check=True)


def make_million(disk):
    """1,000,000 one-byte stored items in 1,000 top-level folders, with an
    index beside it (listing goes through a backup's index)."""
    archive, index = os.path.join(disk, "Million.zip"), os.path.join(disk, "million.lxi")
    if not os.path.exists(archive):
        with zipfile.ZipFile(archive + ".part", "w", zipfile.ZIP_STORED) as z:
            for folder in range(1000):
                for item in range(1000):
                    z.writestr(f"d{folder:04}/f{item:04}", b"x")
        os.rename(archive + ".part", archive)
    if not os.path.exists(index):
        subprocess.run([sys.executable, os.path.join(HERE, "write_index.py"), index, "Million"], check=True)
    return archive, index


def million_rows(ours, disk, tmpfs, runs):
    archive, index = make_million(disk)
    peak_file = os.path.join(tmpfs, "list.peak")
    for label, program in ours:
        walls, cpus, peak = [], [], 0
        for _ in range(runs + 1):
            wall, cpu, kib = run_once([program, "list", index], peak_file)
            walls.append(wall)
            cpus.append(cpu)
            peak = max(peak, kib)
        print(f"1,000,000 items in 1,000 folders, listed by {label}: median {statistics.median(walls[1:]):.2f} s  "
              f"cpu {statistics.median(cpus[1:]):.2f} s  peak {peak / 1024:.1f} MiB", flush=True)
    os.remove(peak_file)
    tools = [(label, lambda o, p=program: [p, "extract", "--to", o, archive]) for label, program in ours]
    tools += peers(archive)
    measure_row("1,000,000 items into tmpfs, fresh", tools, os.path.join(tmpfs, "out-million"), runs, True)


def folder_rows(ours, roots, corpus, runs):
    """roots: (title, folder, keep the backup for the next time)."""
    for title, root, keep in roots:
        backup = os.path.join(root, "folder-backup")
        folder, index = os.path.join(backup, "Bench folder"), os.path.join(backup, "folder.lxi")
        if not os.path.exists(index):
            shutil.rmtree(backup, ignore_errors=True)
            shutil.copytree(corpus, folder, ignore=shutil.ignore_patterns(".done"))
            subprocess.run([sys.executable, os.path.join(HERE, "write_index.py"), index, "Bench folder",
                            "--folder-copy"], check=True)
        tools = [(label, lambda o, p=program: [p, "restore", "--to", o, index]) for label, program in ours]
        tools.append(("cp -r", lambda o: ["cp", "-r", folder, o]))
        measure_row(f"folder backup into {title}, fresh", tools, os.path.join(root, "out-folder"), runs, True)
        if not keep:
            shutil.rmtree(backup, ignore_errors=True)  # the tmpfs's memory back


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("tmpfs")
    parser.add_argument("disk")
    parser.add_argument("corpus")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--total-mb", type=int, default=864)
    parser.add_argument("--files", type=int, default=16589)
    parser.add_argument("--million", action="store_true")
    parser.add_argument("--folder", action="store_true")
    parser.add_argument("--rows", default="tmpfs,disk,over", help="which of tmpfs,disk,over to measure")
    parser.add_argument("--also", action="append", default=[], metavar="LABEL=PROGRAM")
    args = parser.parse_args()
    cli = os.path.abspath(args.cli)
    tmpfs, disk = os.path.abspath(args.tmpfs), os.path.abspath(args.disk)
    for folder in (tmpfs, disk):
        os.makedirs(folder, exist_ok=True)

    make_corpus(os.path.abspath(args.corpus), args.total_mb, args.files)
    archive = os.path.join(disk, "corpus.zip")
    make_archive(os.path.abspath(args.corpus), archive)
    with zipfile.ZipFile(archive) as z:
        names = z.infolist()
        tree = sum(i.file_size for i in names)
    print(f"corpus: {len(names)} items, {tree / 1e6:.0f} MB in a {os.path.getsize(archive) / 1e6:.0f} MB ZIP "
          f"(zip -6); {args.runs} rounds, medians; {os.cpu_count()} processors, "
          f"{len(os.sched_getaffinity(0))} usable", flush=True)

    ours = [("extractor-cli", cli)] + [(label, os.path.abspath(program))
                                        for label, program in (a.split("=", 1) for a in args.also)]
    tools = [(label, lambda o, p=program: [p, "extract", "--to", o, archive]) for label, program in ours]
    tools += peers(archive)
    rows = args.rows.split(",") if args.rows else []
    if "tmpfs" in rows:
        measure_row("into tmpfs, fresh", tools, os.path.join(tmpfs, "out"), args.runs, True)
    if "disk" in rows:
        measure_row("into disk, fresh", tools, os.path.join(disk, "out"), args.runs, True)
    if "over" in rows:
        measure_row("into disk, over an earlier copy", tools, os.path.join(disk, "out-over"), args.runs, False)
    if args.folder:
        folder_rows(ours, [("tmpfs", tmpfs, False), ("disk", disk, True)], os.path.abspath(args.corpus), args.runs)
    if args.million:
        million_rows(ours, disk, tmpfs, args.runs)
    print(f"load average: {' '.join(open('/proc/loadavg').read().split()[:3])}")


if __name__ == "__main__":
    main()
