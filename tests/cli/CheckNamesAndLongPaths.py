"""Restores a ZIP backup and a folder copy whose items are named with
characters that no ANSI code page holds together (emoji, CJK, Cyrillic, Greek,
beside a Western accent), one of them so deep that its restored path is over
300 characters, with the built extractor-cli, and compares the names of the
restored files, as bytes, with the expected UTF-8, and their contents. Each
backup lies in a folder whose path is over 260 characters, where the start-up
search (scan) finds its index and the version search its folder copy.

    CheckNamesAndLongPaths.py CLI SAMPLER WORK [EMULATOR PATH_PREFIX]

Under Wine the programs run through EMULATOR, and the paths they are given
start with PATH_PREFIX (the drive that maps the host's root)."""
import os
import shutil
import subprocess
import sys
import zipfile

from restore_checks import report

# Stored name (with "/") -> content.
ITEMS = {
    "Docs/snow \u2603.txt": b"snowman",
    "Docs/\U0001F600 smile.txt": b"outside the basic plane",
    "\u97f3\u697d/\u65e5\u672c\u306e\u6b4c.txt": b"CJK folder and file",
    "\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b/\u043f\u0438\u0441\u044c\u043c\u043e.txt": b"Cyrillic",
    "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac.txt": b"Greek",
    "Caf\u00e9.txt": b"a Western accent, as the ANSI code page holds it",
    "/".join(f"level {n:02} of a deep folder" for n in range(12)) + "/deep \u00e9t\u00e9.txt": b"past the path limit",
}
# Stored without the UTF-8 flag, in the OEM code page, as DOS and older Windows
# archivers write names (ZIP only).
OEM_ITEMS = {"Men\u00fc/Gr\u00fc\u00dfe.txt": b"OEM code page 437"}
DATA = "Sample backup 2024-03-05_14-30"  # where the sample index expects its data
# Below the work folder: the backups' folders, long enough on their own.
LONG_FOLDER = [f"a folder deep enough for a long path {n}" for n in range(7)]


def run(command, emulator):
    return subprocess.run(emulator + command, capture_output=True)


def files_below(root):
    """Every file below root, as a path relative to it in UTF-8 bytes with "/"."""
    found = {}
    for folder, _, names in os.walk(os.fsencode(root)):
        for name in names:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, os.fsencode(root)).replace(os.sep.encode(), b"/")
            with open(path, "rb") as f:
                found[relative] = f.read()
    return found


class OemName(zipfile.ZipInfo):
    def _encodeFilenameFlags(self):
        return self.filename.encode("cp437"), self.flag_bits


def make_backup(folder, kind, sampler, emulator, prefix):
    os.makedirs(folder)
    made = run([sampler, prefix + folder], emulator)
    if made.returncode != 0:
        raise RuntimeError(f"make-sample-index failed: {made.returncode} {made.stderr!r}")
    if kind == "zip":
        with zipfile.ZipFile(os.path.join(folder, DATA + ".zip"), "w") as archive:
            for name, content in ITEMS.items():
                archive.writestr(name, content)  # flag bit 11 set for every name beyond ASCII
            for name, content in OEM_ITEMS.items():
                archive.writestr(OemName(name), content)
    else:
        for name, content in ITEMS.items():
            path = os.path.join(folder, DATA, *name.split("/"))
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(content)


def check_scan(folder, cli, emulator, prefix):
    scanned = run([cli, "scan", prefix + folder], emulator)
    if scanned.returncode != 0 or b"sample.lxi" not in scanned.stdout:
        return [f"scan: exit status {scanned.returncode}, output {scanned.stdout!r} {scanned.stderr!r}"]
    return []


def check(kind, work, cli, sampler, emulator, prefix):
    folder = os.path.join(work, kind, *LONG_FOLDER)
    assert len(folder) > 260
    make_backup(folder, kind, sampler, emulator, prefix)
    target = os.path.join(folder, "restored")
    # The sample index expects a ZIP archive; a folder copy beside it is its first version.
    version = ["--version", "1"] if kind == "folder" else []
    restored = run([cli, "restore", "--to", prefix + target] + version + [prefix + os.path.join(folder, "sample.lxi")],
                   emulator)
    failures = check_scan(folder, cli, emulator, prefix)
    if restored.returncode != 0:
        failures.append(f"exit status {restored.returncode}, expected 0")
    items = dict(ITEMS, **OEM_ITEMS) if kind == "zip" else ITEMS
    expected = {name.encode("utf-8"): content for name, content in items.items()}
    found = files_below(target) if os.path.isdir(target) else {}
    for name in sorted(expected.keys() - found.keys()):
        failures.append(f"missing {name!r}")
    for name in sorted(found.keys() - expected.keys()):
        failures.append(f"unexpected {name!r}")
    for name in sorted(expected.keys() & found.keys()):
        if found[name] != expected[name]:
            failures.append(f"{name!r} holds {found[name]!r}")
    if not report(kind, failures, restored):
        return False
    longest = max(len(os.path.join(target, name)) for name in ITEMS)
    print(f"{kind}: every item restored under its name; the longest path has {longest} characters")
    return True


def main(cli, sampler, work, emulator=None, prefix=""):
    emulator = [emulator] if emulator else []
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    results = [check(kind, work, cli, sampler, emulator, prefix) for kind in ("zip", "folder")]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
