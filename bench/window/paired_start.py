#!/usr/bin/env python3
"""Start-up of the program against the bare window, each in a new process, in pairs.

Launches `bench_window --start-child program|bare` alternately (the order reversed every
other round, so that a change of the machine's load falls on both alike) and reports, for
each, the median wall-clock time from the launch to the child's word "painted", and the
median CPU time (user + system) of the child. Several builds may be given: each round
launches each build's program and bare window.

    bench/window/paired_start.py [--rounds 40] BUILD/bench/window/bench_window [...]

Run it under the platform to measure: QT_QPA_PLATFORM=offscreen, or within xvfb-run with
QT_QPA_PLATFORM=xcb.
"""
import argparse
import os
import resource
import statistics
import subprocess
import time


def launch(binary, mode, size):
    start = time.perf_counter()
    child = subprocess.Popen([binary, "--start-child", mode, str(size[0]), str(size[1])],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    line = child.stdout.readline()
    wall = time.perf_counter() - start
    _, status, usage = os.wait4(child.pid, 0)
    child.stdout.close()
    if b"painted" not in line or status != 0:
        raise SystemExit(f"{binary} {mode}: the child did not paint its window")
    return wall, usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=40)
    parser.add_argument("--size", default="958x707")
    parser.add_argument("--modes", default="program,bare",
                        help="children to launch; program-all waits for the pages not shown as well")
    parser.add_argument("binaries", nargs="+")
    args = parser.parse_args()
    size = tuple(int(v) for v in args.size.split("x"))
    modes = args.modes.split(",")
    runs = [(b, m) for b in args.binaries for m in modes]
    walls = {r: [] for r in runs}
    cpus = {r: [] for r in runs}
    for round_ in range(args.rounds):
        for r in (runs if round_ % 2 == 0 else list(reversed(runs))):
            wall, cpu = launch(r[0], r[1], size)
            walls[r].append(wall)
            cpus[r].append(cpu)
    for b in args.binaries:
        print(b)
        wb = statistics.median(walls[(b, "bare")]) if "bare" in modes else None
        cb = statistics.median(cpus[(b, "bare")]) if "bare" in modes else None
        for m in modes:
            w, c = statistics.median(walls[(b, m)]), statistics.median(cpus[(b, m)])
            ratios = f", ratio to bare: wall {w / wb:.2f}, cpu {c / cb:.2f}" if wb else ""
            print(f"  {m:12} wall {w * 1000:6.1f} ms, cpu {c * 1000:6.1f} ms{ratios}")


if __name__ == "__main__":
    main()
