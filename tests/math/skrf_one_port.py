#!/usr/bin/python3
"""Corrects one-port readings with scikit-rf's OnePort calibration and ideal standards.

Usage: skrf_one_port.py INPUT OUTPUT
INPUT lines: open_re open_im short_re short_im load_re load_im dut_re dut_im
OUTPUT lines: gamma_re gamma_im (one per input line, %.17g)
"""
import sys
import warnings

warnings.filterwarnings("ignore")

import numpy as np  # noqa: E402

# scikit-rf 0.15 still uses aliases that numpy 1.24 removed.
for _name, _type in (("complex", complex), ("float", float), ("int", int), ("bool", bool), ("object", object)):
    if _name not in np.__dict__:
        setattr(np, _name, _type)

import skrf as rf  # noqa: E402


def main(src, dst):
    rows = np.loadtxt(src, ndmin=2)
    n = rows.shape[0]
    freq = rf.Frequency(1, n, n, "MHz")

    def net(values):
        return rf.Network(frequency=freq, s=np.asarray(values, dtype=complex).reshape(n, 1, 1))

    open_ = rows[:, 0] + 1j * rows[:, 1]
    short = rows[:, 2] + 1j * rows[:, 3]
    load = rows[:, 4] + 1j * rows[:, 5]
    dut = rows[:, 6] + 1j * rows[:, 7]
    cal = rf.OnePort(
        measured=[net(open_), net(short), net(load)],
        ideals=[net(np.ones(n)), net(-np.ones(n)), net(np.zeros(n))],
    )
    cal.run()
    gamma = cal.apply_cal(net(dut)).s[:, 0, 0]
    with open(dst, "w") as out:
        for g in gamma:
            out.write("%.17g %.17g\n" % (g.real, g.imag))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
