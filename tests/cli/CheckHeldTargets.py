"""Restores a ZIP backup and a folder copy over earlier copies while another
program holds one of the targets open, forbidding its deletion and renaming,
with the built Windows extractor-cli under Wine. That item alone fails, named,
with the system's reason; the held file keeps its old content, the other items
are restored, and no temporary file stays.

    CheckHeldTargets.py CLI SAMPLER HOLDER WORK EMULATOR PATH_PREFIX

HOLDER is FileHolder.exe; the programs run through EMULATOR, and the paths they
are given start with PATH_PREFIX (the drive that maps the host's root)."""
import json
import os
import shutil
import subprocess
import sys
import zipfile

from restore_checks import DATA, make_sample_index, report

ITEMS = {"Docs/held.txt": b"new held", "Docs/free.txt": b"new free", "notes.txt": b"new notes"}
HELD = "Docs/held.txt"


def make_backup(folder, kind, sampler, emulator, prefix):
    make_sample_index(folder, sampler, emulator, prefix)
    if kind == "zip":
        with zipfile.ZipFile(os.path.join(folder, DATA + ".zip"), "w") as archive:
            for name, content in ITEMS.items():
                archive.writestr(name, content)
        return []
    for name, content in ITEMS.items():
        path = os.path.join(folder, DATA, *name.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)
    # The sample index expects a ZIP archive; a folder copy beside it is its first version.
    return ["--version", "1"]


def earlier_copy(target):
    for name in ITEMS:
        path = os.path.join(target, *name.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(b"old " + name.encode())


def restore_while_held(folder, target, version, cli, holder_exe, emulator, prefix):
    """The restoration's JSON, exit status and the holder's refusal text."""
    holder = subprocess.Popen([emulator, holder_exe, prefix + os.path.join(target, *HELD.split("/"))],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        said = holder.stdout.readline().decode("utf-8").strip()
        if not said.startswith("held: "):
            raise RuntimeError(f"FileHolder: {said!r}")
        restored = subprocess.run([emulator, cli, "restore", "--json", "--to", prefix + target] + version +
                                  [prefix + os.path.join(folder, "sample.lxi")], capture_output=True)
    finally:
        holder.stdin.close()
        holder.wait()
    return restored, said[len("held: "):]


def check(kind, work, cli, sampler, holder_exe, emulator, prefix):
    folder = os.path.join(work, kind)
    version = make_backup(folder, kind, sampler, emulator, prefix)
    target = os.path.join(folder, "restored")
    earlier_copy(target)
    restored, refusal = restore_while_held(folder, target, version, cli, holder_exe, emulator, prefix)
    failures = []
    if restored.returncode != 1:
        failures.append(f"exit status {restored.returncode}, expected 1 (some items failed)")
    try:
        failed = json.loads(restored.stdout)["failed"]
    except (ValueError, KeyError) as error:
        failed = None
        failures.append(f"no list of failed items: {error}")
    # A folder copy names the source file, a ZIP backup the item below its destination.
    held_name = HELD if kind == "zip" else prefix + os.path.join(folder, DATA, HELD)
    held_name = held_name.replace("/", "\\")
    if failed is not None and [item["name"] for item in failed] != [held_name]:
        failures.append(f"failed items {failed!r}, expected only {held_name!r}")
    elif failed and refusal.rstrip(".") not in failed[0]["reason"]:  # the system's text, without its period
        failures.append(f"reason {failed[0]['reason']!r} does not give the system's {refusal!r}")
    for name, content in ITEMS.items():
        with open(os.path.join(target, *name.split("/")), "rb") as f:
            found = f.read()
        wanted = b"old " + name.encode() if name == HELD else content
        if found != wanted:
            failures.append(f"{name} holds {found!r}, expected {wanted!r}")
    left = sorted(set(os.listdir(os.path.join(target, "Docs"))) - {"held.txt", "free.txt"})
    if left:
        failures.append(f"left in Docs: {left}")
    if not report(kind, failures, restored):
        return False
    print(f"{kind}: {held_name} failed alone ({failed[0]['reason']}) and kept its content")
    return True


def main(cli, sampler, holder_exe, work, emulator, prefix):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    results = [check(kind, work, cli, sampler, holder_exe, emulator, prefix) for kind in ("zip", "folder")]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
