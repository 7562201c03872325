#!/usr/bin/python3
"""The time domain of a sweep computed with numpy, as a reference for the program's own.

Input file: a first line "WINDOW BETA PADDING" (WINDOW rectangular, hann or kaiser), then one line
per point: the frequency in MHz and the real and imaginary part of the reflection coefficient.

Output: one line per sample, from an eighth of a period before the port: the time in ns, the
band-pass |h|, and (when the points lie on a harmonic grid) the low-pass impulse and step, all in
full precision.

The windows are numpy's own (hanning, kaiser) of two points more than the spectrum, so that their
ends fall just outside the measured points; the transforms are numpy.fft.ifft and numpy.fft.irfft.
"""
import sys

import numpy as np

TOLERANCE = 1e-3  # of the step


def window(kind, beta, length):
    if kind == "rectangular":
        return np.ones(length)
    if kind == "hann":
        return np.hanning(length)
    return np.kaiser(length, beta)


def main(path):
    with open(path) as f:
        kind, beta, padding = f.readline().split()
        beta = float(beta)
        padding = int(padding)
        rows = np.array([[float(x) for x in line.split()] for line in f if line.strip()])
    freq = rows[:, 0]
    gamma = rows[:, 1] + 1j * rows[:, 2]
    n = len(freq)
    step = (freq[-1] - freq[0]) / (n - 1)
    m = 1
    while m < (2 * n + 1) * padding:
        m *= 2
    shift = m // 8
    dt = 1000.0 / (m * step)

    # Band-pass: the numpy inverse transform divides by M; the program's does not, and divides by
    # the sum of the weights instead.
    w_band = window(kind, beta, n + 2)[1:-1]
    spectrum = np.zeros(m, dtype=complex)
    spectrum[:n] = w_band * gamma
    band = np.abs(np.fft.ifft(spectrum) * m) / np.sum(w_band)
    band = np.roll(band, shift)

    harmonic = n >= 3 and abs(freq[0] - step) <= TOLERANCE * step
    columns = [band]
    if harmonic:
        dc = np.clip(1.5 * gamma[0].real - 0.6 * gamma[1].real + 0.1 * gamma[2].real, -1.0, 1.0)
        w_low = window(kind, beta, 2 * n + 3)[n + 1:-1]
        half = np.zeros(m // 2 + 1, dtype=complex)
        half[0] = w_low[0] * dc
        half[1:n + 1] = w_low[1:] * gamma
        y = np.fft.irfft(half, m) * m
        y = np.roll(y, shift)
        impulse = y / (w_low[0] + 2 * np.sum(w_low[1:]))
        step_response = (np.cumsum(y) - y / 2) / m
        columns += [impulse, step_response]
    for j in range(m):
        fields = [repr(float((j - shift) * dt))] + [repr(float(c[j])) for c in columns]
        print(" ".join(fields))


if __name__ == "__main__":
    main(sys.argv[1])
