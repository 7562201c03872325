#!/usr/bin/env python3
"""Sweeps back to back against the simulator paced at 115200 baud.

Starts `corvane-sim --realtime`, runs `corvane-cli sweep --count N --interval 0` on its port (in a
temporary data folder) for each number of steps asked, and compares the time with N times the wire
time of one answer (8 bytes a point at 11520 bytes a second). Two figures per run:
  - whole: the CLI's whole run (start-up, the first sweep's port delay, N sweeps) against N wire times;
  - back to back: from the first sweep's result line to the last one's, against N - 1 wire times.
With --continuous, also the desktop program's continuous sweeping (build/bin/paced_continuous): from
the first completed sweep to the Nth, against N - 1 wire times.

    bench/paced_sweeps.py [--build build] [--count 10] [--runs 3] [--steps 800 8000] [--continuous]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

BYTES_PER_SECOND = 11520  # 115200 baud, 8N1


def wire_seconds(steps):
    return (steps + 1) * 8 / BYTES_PER_SECOND


def start_sim(build):
    return subprocess.Popen([os.path.join(build, "bin", "corvane-sim"), "--realtime", "--dut", "rlc:22,2,120"],
                            stdout=subprocess.PIPE, stdin=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)


def one_continuous_run(build, steps, count):
    sim = start_sim(build)
    try:
        port = sim.stdout.readline().strip()
        out = subprocess.run([os.path.join(build, "bin", "paced_continuous"), "--port", port, "--steps", str(steps),
                              "--count", str(count)], capture_output=True, text=True)
        if out.returncode != 0:
            sys.exit(f"paced_continuous failed: {out.stderr}")
        return int(out.stdout.strip()) / 1000
    finally:
        sim.terminate()
        sim.wait()


def one_run(build, steps, count, data_dir):
    sim = start_sim(build)
    try:
        port = sim.stdout.readline().strip()
        cli = [os.path.join(build, "bin", "corvane-cli"), "--data-dir", data_dir, "--port", port, "--delay", "5",
               "sweep", "--steps", str(steps), "--count", str(count), "--interval", "0", "--json"]
        started = time.monotonic()
        proc = subprocess.Popen(cli, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        lines = []
        for line in proc.stdout:
            if line.startswith("{"):
                lines.append(time.monotonic())
        proc.wait()
        ended = time.monotonic()
        if proc.returncode != 0 or len(lines) != count:
            sys.exit(f"corvane-cli failed ({proc.returncode}): {proc.stderr.read()}")
        return ended - started, lines[-1] - lines[0]
    finally:
        sim.terminate()
        sim.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    parser.add_argument("--count", type=int, default=10)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--steps", type=int, nargs="+", default=[800, 8000])
    parser.add_argument("--continuous", action="store_true")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as data_dir:
        for steps in args.steps:
            wire = wire_seconds(steps)
            whole, back = [], []
            for _ in range(args.runs):
                w, b = one_run(args.build, steps, args.count, data_dir)
                whole.append(w / (args.count * wire))
                back.append(b / ((args.count - 1) * wire))
            print(f"{steps} steps, {args.count} sweeps, wire time {wire * 1000:.1f} ms each: "
                  f"whole run {statistics.median(whole):.4f} x wire (range {min(whole):.4f} ... {max(whole):.4f}), "
                  f"back to back {statistics.median(back):.4f} x wire (range {min(back):.4f} ... {max(back):.4f})")
            if args.continuous:
                cont = [one_continuous_run(args.build, steps, args.count) / ((args.count - 1) * wire)
                        for _ in range(args.runs)]
                print(f"{steps} steps, program's continuous sweeping: {statistics.median(cont):.4f} x wire "
                      f"(range {min(cont):.4f} ... {max(cont):.4f})")


if __name__ == "__main__":
    main()
