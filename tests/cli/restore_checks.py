"""What the restoration checks of extractor-cli share: the sample index beside
a backup's data, and how a kind of backup's failures are told, with what the
program printed, and a check's scratch folder."""
import os
import shutil
import subprocess
import tempfile

DATA = "Sample backup 2024-03-05_14-30"  # where the sample index expects its data


def make_sample_index(folder, sampler, emulator, prefix):
    """Makes folder with the sample index in it (make-sample-index, run through
    emulator with folder given as prefix + folder)."""
    os.makedirs(folder)
    made = subprocess.run([emulator, sampler, prefix + folder], capture_output=True)
    if made.returncode != 0:
        raise RuntimeError(f"make-sample-index failed: {made.returncode} {made.stderr!r}")


def report(kind, failures, restored):
    """Prints the failures of one kind with the program's output; True when there are none."""
    if not failures:
        return True
    print(f"{kind}: " + "; ".join(failures))
    print("stdout:", restored.stdout.decode("utf-8", "replace"))
    print("stderr:", restored.stderr.decode("utf-8", "replace"))
    return False


def run_in_scratch(prefix, check):
    """Runs check(root, failures) in a scratch folder that goes afterwards;
    prints the failures it collected and gives the exit status (1 with any)."""
    root = tempfile.mkdtemp(prefix=prefix)
    try:
        failures = []
        check(root, failures)
        if failures:
            print("\n".join(failures))
            return 1
        return 0
    finally:
        shutil.rmtree(root, ignore_errors=True)
