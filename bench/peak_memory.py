#!/usr/bin/env python3
"""Runs a command and prints "KIB SECONDS STATUS": the largest peak resident
size (VmHWM) of any process of its tree, sampled every 50 ms, the wall time
and the exit status. For programs started through launchers (Wine, an
emulator) whose own process GNU time does not see or cannot wait for.

usage: peak_memory.py COMMAND [ARGS...]"""
import os
import subprocess
import sys
import time


def children(pid):
    found = []
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/children") as listed:
                found += [int(child) for child in listed.read().split()]
    except OSError:
        pass
    return found


def peak_of(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def main(command):
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    peak = 0
    while process.poll() is None:
        tree, pending = [], [process.pid]
        while pending:
            pid = pending.pop()
            tree.append(pid)
            pending += children(pid)
        peak = max([peak] + [peak_of(pid) for pid in tree])
        time.sleep(0.05)
    print(peak, f"{time.monotonic() - start:.1f}", process.returncode)


if __name__ == "__main__":
    main(sys.argv[1:])
