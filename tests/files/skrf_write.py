#!/usr/bin/python3
"""Writes Touchstone files with scikit-rf into a folder and prints what they hold, for the reader test.

Usage: skrf_write.py FOLDER. For each file a line "file NAME ports N z0 Z", then one line per
frequency: the frequency in Hz and the real and imaginary part of S11 (one port) or of S11, S21,
S12, S22 (two ports), all in full precision.
"""
import contextlib
import os
import sys
import warnings

warnings.simplefilter("ignore")

import numpy as np  # noqa: E402

# This scikit-rf release still uses the numpy aliases that numpy 1.24 removed.
for _name, _type in (("complex", complex), ("float", float), ("int", int), ("bool", bool), ("object", object)):
    if not hasattr(np, _name):
        setattr(np, _name, _type)

# Its import prints notes (missing plotting library) that must not mix with our output.
with contextlib.redirect_stdout(sys.stderr):
    import skrf  # noqa: E402


def network(ports, unit, z0, points, seed):
    rng = np.random.RandomState(seed)
    frequency = skrf.Frequency(0.01 * 1e6, 1500 * 1e6, points, "hz")
    frequency.unit = unit
    magnitude = rng.uniform(0.0, 1.0, (points, ports, ports))
    angle = rng.uniform(-np.pi, np.pi, (points, ports, ports))
    return skrf.Network(frequency=frequency, s=magnitude * np.exp(1j * angle), z0=z0)


def main(folder):
    seed = 1
    for ports in (1, 2):
        for form in ("ri", "ma", "db"):
            for unit in ("hz", "khz", "mhz", "ghz"):
                z0 = 75.0 if (form, unit) == ("db", "khz") else 50.0
                n = network(ports, unit, z0, 101, seed)
                seed += 1
                name = "skrf_%s_%s" % (form, unit)
                with contextlib.redirect_stdout(sys.stderr):
                    n.write_touchstone(os.path.join(folder, name), form=form)
                print("file %s.s%dp ports %d z0 %r" % (name, ports, ports, z0))
                order = [(0, 0)] if ports == 1 else [(0, 0), (1, 0), (0, 1), (1, 1)]
                for k, f in enumerate(n.f):
                    fields = [repr(float(f))]
                    for (i, j) in order:
                        s = n.s[k, i, j]
                        fields += [repr(float(s.real)), repr(float(s.imag))]
                    print(" ".join(fields))


if __name__ == "__main__":
    main(sys.argv[1])
