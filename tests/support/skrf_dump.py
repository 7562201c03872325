#!/usr/bin/python3
"""Reads a Touchstone file with scikit-rf and prints what it understood, for comparison by the test.

Output: a line "ports N z0 Z", then one line per frequency: the frequency in Hz and the real and
imaginary part of S11, S21, S12, S22 (S11 only for one port), all in full precision.
"""
import contextlib
import sys

import numpy as np

# This scikit-rf release still uses the numpy aliases that numpy 1.24 removed.
for _name, _type in (("complex", complex), ("float", float), ("int", int), ("bool", bool), ("object", object)):
    if not hasattr(np, _name):
        setattr(np, _name, _type)

# Its import prints notes (missing plotting library) that must not mix with our output.
with contextlib.redirect_stdout(sys.stderr):
    import skrf  # noqa: E402


def main(path):
    network = skrf.Network(path)
    ports = network.number_of_ports
    z0 = network.z0
    print("ports %d z0 %r %r" % (ports, float(np.min(z0.real)), float(np.max(z0.real))))
    order = [(0, 0)] if ports == 1 else [(0, 0), (1, 0), (0, 1), (1, 1)]
    for k, f in enumerate(network.f):
        fields = [repr(float(f))]
        for (i, j) in order:
            s = network.s[k, i, j]
            fields += [repr(float(s.real)), repr(float(s.imag))]
        print(" ".join(fields))


if __name__ == "__main__":
    main(sys.argv[1])
