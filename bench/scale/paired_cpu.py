#!/usr/bin/env python3
"""Compares the CPU time of several batch calculators on the same files, in alternated
rounds, so that a change of the machine's load falls on all of them alike.

    bench/scale/paired_cpu.py --rounds 10 /tmp/volmaro-scale/match.HAN /tmp/volmaro-scale/match.CMO \
        before/cli/volmaro-calc after/cli/volmaro-calc

Each round runs every program once (the order reversed every other round); the output goes
to /dev/null. Prints, for each program, the median and the spread of its user + system CPU
time (of the child process) and of its wall time, then each program's median ratio to the
first one over the rounds.
"""
import argparse
import os
import statistics
import subprocess
import time


def run(program, hangar, bank):
    start = time.monotonic()
    before = os.times()
    with open(os.devnull, "wb") as out:
        status = subprocess.run([program, hangar, bank], stdout=out, stderr=subprocess.DEVNULL).returncode
    after = os.times()
    wall = time.monotonic() - start
    cpu = (after.children_user - before.children_user) + (after.children_system - before.children_system)
    if status not in (0, 1):
        raise SystemExit(f"{program}: status {status}")
    return cpu, wall


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("hangar")
    parser.add_argument("bank")
    parser.add_argument("programs", nargs="+")
    a = parser.parse_args()
    cpu = {p: [] for p in a.programs}
    wall = {p: [] for p in a.programs}
    for r in range(a.rounds):
        order = a.programs if r % 2 == 0 else list(reversed(a.programs))
        for p in order:
            c, w = run(p, a.hangar, a.bank)
            cpu[p].append(c)
            wall[p].append(w)
    first = a.programs[0]
    for p in a.programs:
        ratios = [c / f for c, f in zip(cpu[p], cpu[first])]
        print(f"{p}: CPU median {statistics.median(cpu[p]):.3f} s (min {min(cpu[p]):.3f}, max {max(cpu[p]):.3f}), "
              f"wall median {statistics.median(wall[p]):.3f} s, CPU ratio to the first {statistics.median(ratios):.2f}")


if __name__ == "__main__":
    main()
