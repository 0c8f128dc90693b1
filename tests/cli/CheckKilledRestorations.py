"""Kills the real extractor-cli with SIGKILL while it writes, over an earlier
copy of the backup, and checks what a user finds afterwards:

- after each kill every target holds its complete old or its complete new
  content, never part of a file;
- the dry run then names the temporary files the dead runs left, with their
  total size;
- the next complete run removes them and says how many: no temporary file
  remains below the destination, every file equals the backup's, and the
  user's own files that merely look like temporary files stay.

Both kinds of backup (a ZIP archive and a folder copy) and extract are killed
at several points: as soon as they start, and when the first, third and
fifth temporary file appears. A kill point is held, not timed: the program is
stopped (SIGSTOP) there, and killed only when a temporary file of its own is
still there, that is, in the middle of a file; when the stop came between
two files it goes on (SIGCONT) to the next one, and a run that ends before a
stop lands in a file is started again (at most ATTEMPTS times); the table says
how many runs and stops that took. Last, two restorations run into one folder at once (one from
the archive, one from the folder copy): the first is stopped in the middle
of a file while the second runs whole, then goes on; both finish, neither
disturbed by the other's sweep.

  CheckKilledRestorations.py EXTRACTOR_CLI MAKE_SAMPLE_INDEX
      [--emulator PROGRAM --path-prefix Z:] [--file-size BYTES]

With an emulator (Windows programs under Wine) the program's own process is
killed, as the system ends a program that the user ends or that crashes.
"""
import argparse
import fcntl
import json
import os
import random
import re
import signal
import subprocess
import sys
import time
import zipfile

import restore_checks

TEMPORARY = re.compile(r"^\.~restore-[0-9a-f]{24}\.tmp$")
STAMPED = "Sample backup 2024-03-05_14-30"
NAMES = ["Documents/d0.bin", "Documents/d1.bin", "Documents/d2.bin", "t0.bin", "t1.bin", "t2.bin"]
# Kill points: the number of temporary files seen (0: as soon as it started).
KILL_POINTS = [("start", 0), ("first temporary file", 1), ("third temporary file", 3),
               ("fifth temporary file", 5)]
# Runs of the program tried for one kill point before the test gives up.
ATTEMPTS = 10
# Not the program's: an old-style name, and one whose check digits do not match.
USER_LOOKALIKES = ["~restore-0123456789abcdef.tmp", ".~restore-0123456789abcdef01234567.tmp"]


def data(seed, size):
    # Hex text: deflate halves it, and decoding it takes a while.
    return random.Random(seed).randbytes(size // 2).hex().encode()


class Work:
    def __init__(self, options, root):
        self.cli, self.root = options.cli, root
        self.emulator, self.prefix = options.emulator or [], options.path_prefix
        size = options.file_size
        self.new = {name: data(name, size) for name in NAMES}
        self.old = {name: b"earlier copy of " + name.encode() + b"\n" + data("old" + name, size // 2)
                    for name in NAMES}
        self.indexes = {}
        for kind in ("zip", "folder"):
            folder = os.path.join(root, kind)
            os.makedirs(folder)
            subprocess.run([*self.emulator, options.sampler, self.prefix + folder], check=True,
                           stdout=subprocess.DEVNULL)
            self.indexes[kind] = os.path.join(folder, "sample.lxi")
        with zipfile.ZipFile(os.path.join(root, "zip", STAMPED + ".zip"), "w", zipfile.ZIP_DEFLATED,
                             compresslevel=1) as archive:
            for name in NAMES:
                archive.writestr(name, self.new[name])
        self.archive = os.path.join(root, "zip", STAMPED + ".zip")
        for name in NAMES:
            write(os.path.join(root, "folder", STAMPED, name), self.new[name])

    def command(self, kind, destination, *options):
        start = [*self.emulator, self.cli]
        to = ["--to", self.prefix + destination]
        if kind == "extract":
            return [*start, "extract", *options, *to, self.prefix + self.archive]
        # The sample index expects an archive; its folder copy is found as a version.
        version = ["--version", "1"] if kind == "folder" else []
        return [*start, "restore", *options, *version, *to, self.prefix + self.indexes[kind]]


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(content)


def read(path):
    with open(path, "rb") as source:
        return source.read()


def temporary_files(destination):
    """Every temporary file below the destination, with its size."""
    found = {}
    for folder, _, files in os.walk(destination):
        for name in files:
            if TEMPORARY.match(name) and name not in USER_LOOKALIKES:
                path = os.path.join(folder, name)
                try:
                    found[path] = os.path.getsize(path)
                except FileNotFoundError:
                    pass  # renamed to its target since the listing: the program runs on
    return found


def program_processes(marker):
    """The processes whose command line holds the marker (an emulator may run the program in a child)."""
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                if marker.encode() in cmdline.read() and int(entry) != os.getpid():
                    found.append(int(entry))
        except (OSError, ValueError):
            pass
    return found


def signal_program(pids, number):
    for pid in pids:
        try:
            os.kill(pid, number)
        except ProcessLookupError:
            pass


def program_pids(process, destination):
    """The program itself, however it was started."""
    return {process.pid, *program_processes(destination)}


def kill_program(process, destination):
    signal_program(program_pids(process, destination), signal.SIGKILL)
    process.wait()


def held(path):
    """Whether a writer holds the temporary file (POSIX: its lock)."""
    try:
        with open(path, "rb") as probe:
            fcntl.flock(probe, fcntl.LOCK_EX | fcntl.LOCK_NB)
            fcntl.flock(probe, fcntl.LOCK_UN)
            return False
    except BlockingIOError:
        return True
    except FileNotFoundError:
        return False


def stop_in_a_file(process, destination, before, count, all_held=False):
    """Waits for the count-th temporary file with data, then stops the program
    there. A stop that finds none of its temporary files (it came between two),
    or with all_held one it has not locked yet (just created), lets it go on to
    the next. The stopped program's pids and the number of stops, or no pids
    when the program ended first."""
    seen, stops = set(), 0
    while process.poll() is None:
        seen |= {path for path, size in temporary_files(destination).items() if size} - before
        if len(seen) >= count:
            pids = program_pids(process, destination)
            signal_program(pids, signal.SIGSTOP)
            stops += 1
            own = set(temporary_files(destination)) - before
            if own and (not all_held or all(held(path) for path in own)):
                return pids, stops
            signal_program(pids, signal.SIGCONT)
            count = len(seen) + 1
        time.sleep(0.0005)
    return set(), stops


def kill_while_writing(command, destination, count):
    """Starts the program and kills it at the point: at once, or stopped in
    the middle of the count-th temporary file or a later one, starting it
    again when it ended first. Whether it was still running, the runs and the
    stops it took."""
    stops = 0
    for attempt in range(1, ATTEMPTS + 1):
        before = set(temporary_files(destination))
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if count:
            stops += stop_in_a_file(process, destination, before, count)[1]
        running = process.poll() is None
        if running:
            kill_program(process, destination)
        if running or not count:
            return running, attempt, stops
    return False, ATTEMPTS, stops


def check_targets(work, destination, what, failures):
    """Each target holds its complete old or complete new content; returns the number of partial ones."""
    partial = 0
    for name in NAMES:
        path = os.path.join(destination, name)
        content = read(path) if os.path.exists(path) else None
        if content not in (work.old[name], work.new[name]):
            partial += 1
            failures.append(f"{what}: {name} holds neither its old nor its new content "
                            f"({None if content is None else len(content)} bytes)")
    return partial


def check_complete(work, destination, what, failures, lookalikes=()):
    """Exactly the backup's files and the user's look-alikes remain."""
    expected = {os.path.join(destination, name) for name in NAMES + list(lookalikes)}
    for folder, _, files in os.walk(destination):
        for name in files:
            path = os.path.join(folder, name)
            if path not in expected:
                failures.append(f"{what}: left behind: {path}")
    for name in NAMES:
        if read(os.path.join(destination, name)) != work.new[name]:
            failures.append(f"{what}: {name} differs from the backup's")
    for name in lookalikes:
        path = os.path.join(destination, name)
        if not os.path.exists(path) or read(path) != b"the user's":
            failures.append(f"{what}: the user's file {name} was removed or changed")


def check_dry_run(work, kind, destination, leftovers, failures):
    if kind == "extract":
        return
    count, size = len(leftovers), sum(leftovers.values())
    text = subprocess.run(work.command(kind, destination, "--dry-run"), capture_output=True, text=True)
    plural = "file" if count == 1 else "files"
    line = f"leftovers: {count} temporary {plural}, {size} bytes left by an interrupted run; " \
           "the restoration will remove them"
    lines = [entry for entry in text.stdout.splitlines() if entry.startswith("leftovers")]
    if lines != ([line] if count else []):
        failures.append(f"{kind} dry run: leftover lines {lines}, expected {[line] if count else []}")
    answer = json.loads(subprocess.run(work.command(kind, destination, "--dry-run", "--json"),
                                       capture_output=True, text=True).stdout)
    expected = {"files": count, "bytes": size} if count else None
    if answer.get("leftovers") != expected:
        failures.append(f"{kind} dry run --json: leftovers {answer.get('leftovers')}, expected {expected}")
    if temporary_files(destination) != leftovers:
        failures.append(f"{kind} dry run: it changed the temporary files")


def kill_table(work, kind, failures):
    destination = os.path.join(work.root, "out-" + kind)
    for name in NAMES:
        write(os.path.join(destination, name), work.old[name])
    rows = []
    for point, count in KILL_POINTS:
        # Each point over the earlier copy: a file an earlier point restored
        # is identical now and would be left alone, with fewer files to stop in.
        for name in NAMES:
            write(os.path.join(destination, name), work.old[name])
        running, runs, stops = kill_while_writing(work.command(kind, destination), destination, count)
        what = f"{kind}, killed at the {point}"
        if count and not running:
            failures.append(f"{what}: in {runs} runs the program always ended before it was stopped in a file")
        partial = check_targets(work, destination, what, failures)
        rows.append((point, running, runs, stops, len(temporary_files(destination)), partial))
    leftovers = temporary_files(destination)
    if not any(left for _, _, _, _, left, _ in rows):
        failures.append(f"{kind}: no kill left a temporary file")
    for name in USER_LOOKALIKES:
        write(os.path.join(destination, name), b"the user's")
    check_dry_run(work, kind, destination, leftovers, failures)

    run = subprocess.run(work.command(kind, destination), capture_output=True, text=True)
    if run.returncode != 0:
        failures.append(f"{kind}: the complete run ended with {run.returncode}\n{run.stderr}")
    plural = "file" if len(leftovers) == 1 else "files"
    said = f"; removed {len(leftovers)} temporary {plural} left by an interrupted run\n" if leftovers else "failed\n"
    # The summary line; a line about the files already there may follow it.
    summary = next((line for line in reversed(run.stderr.splitlines(keepends=True)) if "failed" in line), "")
    if not summary.endswith(said):
        failures.append(f"{kind}: the summary does not end with '{said}':\n{run.stderr}")
    check_complete(work, destination, f"{kind}, after the complete run", failures, USER_LOOKALIKES)
    for point, running, runs, stops, left, partial in rows:
        print(f"{kind:7} killed at the {point:22} {'while running' if running else 'after its end':14}"
              f" runs: {runs}, stops: {stops}, temporary files then: {left}, partial targets: {partial}")
    print(f"{kind:7} the next run removed {len(leftovers)} temporary files ({sum(leftovers.values())} bytes); "
          f"left after it: {len(temporary_files(destination))}")


def two_at_once(work, failures):
    destination = os.path.join(work.root, "out-both")
    for name in NAMES:
        write(os.path.join(destination, name), work.old[name])
    # The first is stopped where each of its temporary files is held (one it
    # has created and not yet locked is, to the second one's sweep, a dead
    # run's), and started again when it ended before. Its standard output and
    # error go to pipes that nobody reads while it is stopped: it writes
    # little before its end.
    for _ in range(ATTEMPTS):
        before = set(temporary_files(destination))
        first = subprocess.Popen(work.command("zip", destination), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        stopped, _ = stop_in_a_file(first, destination, before, 1, all_held=not work.emulator)
        if stopped:
            break
        first.communicate()
    second = subprocess.run(work.command("folder", destination), capture_output=True, text=True)
    signal_program(stopped, signal.SIGCONT)
    first_out, first_err = first.communicate()
    for what, status, err in (("from the archive", first.returncode, first_err.decode()),
                              ("from the folder copy", second.returncode, second.stderr)):
        if status != 0:
            failures.append(f"two at once: the restoration {what} ended with {status}\n{err}")
        if "removed" in err:
            failures.append(f"two at once: the restoration {what} removed the other's files:\n{err}")
    if not stopped:
        failures.append("two at once: the first restoration ended before it was stopped in a file")
    check_complete(work, destination, "two at once", failures)


def main(options):
    def check(root, failures):
        work = Work(options, root)
        for kind in ("zip", "folder", "extract"):
            kill_table(work, kind, failures)
        two_at_once(work, failures)

    return restore_checks.run_in_scratch("extractor-killed-", check)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("sampler")
    parser.add_argument("--emulator", type=lambda text: [text])
    parser.add_argument("--path-prefix", default="")
    parser.add_argument("--file-size", type=int, default=16 << 20)
    sys.exit(main(parser.parse_args()))
