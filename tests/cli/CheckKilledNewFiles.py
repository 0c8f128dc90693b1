"""Kills the real extractor-cli with SIGKILL while it writes new files into a
folder where none of them is yet, and checks what is left:

- with unnamed files (the default on Linux) nothing but complete files,
  right after the kill, and the next run has nothing to remove;
- with them turned off (EXTRACTOR_NO_UNNAMED_FILES=1, as where the file
  system has none) the kill leaves temporary files, which the next run
  removes; nothing else is left either way.

Each kill lands while the program holds a file of the destination that has
data and no target name yet: for an unnamed file, a descriptor whose link in
/proc ends with "(deleted)"; otherwise a temporary name with data.

  CheckKilledNewFiles.py EXTRACTOR_CLI
"""
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time
import zipfile

import restore_checks

TEMPORARY = re.compile(r"^\.~restore-[0-9a-f]{24}\.tmp$")
NAMES = ["Documents/d0.bin", "Documents/d1.bin", "Documents/sub/d2.bin", "t0.bin", "t1.bin", "t2.bin"]
SIZE = 16 << 20


def content(name):
    # Hex text: deflate halves it, and decoding it takes a while.
    return random.Random(name).randbytes(SIZE // 2).hex().encode()


def files_below(folder):
    return {os.path.relpath(os.path.join(top, name), folder): os.path.join(top, name)
            for top, _, names in os.walk(folder) for name in names}


def unnamed_file_with_data(pid, destination):
    """True when the process holds an unnamed file with data in the destination."""
    try:
        descriptors = os.listdir(f"/proc/{pid}/fd")
    except OSError:
        return False
    for fd in descriptors:
        try:
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
            if target.startswith(destination) and target.endswith(" (deleted)") \
                    and os.stat(f"/proc/{pid}/fd/{fd}").st_size > 0:
                return True
        except OSError:
            pass
    return False


def temporary_file_with_data(destination):
    for relative, path in files_below(destination).items():
        try:
            if TEMPORARY.match(os.path.basename(relative)) and os.path.getsize(path) > 0:
                return True
        except OSError:
            pass
    return False


def kill_while_writing(command, environment, destination, unnamed):
    """Starts the program and kills it while it writes a file not yet named:
    seen so, the program is stopped and killed only when it still is (a file
    named between the look and the stop lets it go on). True when the kill
    landed so; False when the program ended first."""
    def writing():
        return unnamed_file_with_data(process.pid, destination) if unnamed else temporary_file_with_data(destination)

    process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    landed = False
    while process.poll() is None:
        if writing():
            process.send_signal(signal.SIGSTOP)
            if writing():
                process.send_signal(signal.SIGKILL)
                landed = True
                break
            process.send_signal(signal.SIGCONT)
        time.sleep(0.0005)
    process.wait()
    return landed


def kill_in_some_run(command, environment, destination, unnamed, runs=10):
    """kill_while_writing on a fresh destination until a kill lands inside a
    write (a fast machine may finish a run between two looks); the runs it took."""
    for run in range(1, runs + 1):
        shutil.rmtree(destination, ignore_errors=True)
        os.makedirs(destination)
        if kill_while_writing(command, environment, destination, unnamed):
            return run
    return None


def check_left(destination, expected_temporary, what, failures):
    """Every named target is complete; temporary files only where expected."""
    temporary = 0
    for relative, path in files_below(destination).items():
        if TEMPORARY.match(os.path.basename(relative)):
            temporary += 1
        elif relative not in NAMES:
            failures.append(f"{what}: left behind: {relative}")
        elif open(path, "rb").read() != content(relative):
            failures.append(f"{what}: {relative} is not complete")
    if expected_temporary and not temporary:
        failures.append(f"{what}: the kill left no temporary file")
    if not expected_temporary and temporary:
        failures.append(f"{what}: the kill left {temporary} temporary files")
    return temporary


def run_case(cli, archive, root, unnamed, failures):
    what = "unnamed files" if unnamed else "temporary names"
    environment = dict(os.environ)
    if not unnamed:
        environment["EXTRACTOR_NO_UNNAMED_FILES"] = "1"
    destination = os.path.join(root, "out-unnamed" if unnamed else "out-temporary")
    command = [cli, "extract", "--to", destination, archive]
    runs = kill_in_some_run(command, environment, destination, unnamed)
    if runs is None:
        failures.append(f"{what}: in 10 runs the program always ended before a kill could land while it wrote")
        return
    left = check_left(destination, not unnamed, f"{what}, after the kill", failures)
    run = subprocess.run(command, env=environment, capture_output=True, text=True)
    if run.returncode != 0:
        failures.append(f"{what}: the complete run ended with {run.returncode}\n{run.stderr}")
    removed = f"removed {left} temporary file" in run.stderr
    if bool(left) != removed:
        failures.append(f"{what}: the complete run's summary on {left} leftovers:\n{run.stderr}")
    check_left(destination, False, f"{what}, after the complete run", failures)
    missing = [name for name in NAMES if not os.path.exists(os.path.join(destination, name))]
    if missing:
        failures.append(f"{what}: missing after the complete run: {missing}")
    print(f"{what:15} killed while writing (run {runs}); temporary files left by the kill: {left}")


def main(cli):
    def check(root, failures):
        archive = os.path.join(root, "new.zip")
        with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as out:
            for name in NAMES:
                out.writestr(name, content(name))
        for unnamed in (True, False):
            run_case(cli, archive, root, unnamed, failures)

    return restore_checks.run_in_scratch("extractor-killed-new-", check)


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1])))
