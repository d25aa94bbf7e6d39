#!/usr/bin/python3
"""Exact continuous step responses of the linear links, for the step-response tests.

Run from this folder with /usr/bin/python3 (Debian's SciPy); CI reads only the .txt files it writes.
Each file: comment lines starting with '#', then one line per sample, "t y", t = k * spacing.
"""
import numpy as np
from scipy import signal

# name: (numerator, denominator in descending powers of s, spacing, end time, what it is)
CASES = {
    "aperiodic": ([2.0], [0.5, 1.0], 0.005, 3.0, "aperiodic link K = 2, T = 0.5"),
    "oscillatory": ([1.5], [0.01, 2 * 0.3 * 0.1, 1.0], 0.0005, 1.5, "oscillatory link K = 1.5, T = 0.1, damping 0.3"),
    "oscillatory_fast": ([1.0], [1e-4, 2 * 0.7 * 0.01, 1.0], 0.0005, 0.1,
                         "oscillatory link K = 1, T = 0.01, damping 0.7"),
    "real_differentiator": ([1.0, 0.0], [0.5, 1.0], 0.005, 3.0, "real differentiator K = 1, T = 0.5"),
    "closed_loop": ([4.0], [1.0, 5.0], 0.005, 2.0,
                    "gain 4 ahead of an aperiodic link K = 1, T = 1, unity negative feedback: 4 / (s + 5)"),
}


def main():
    for name, (num, den, spacing, end, what) in CASES.items():
        count = int(round(end / spacing)) + 1
        t = np.arange(count) * spacing
        _, y = signal.step(signal.lti(num, den), T=t)
        with open(name + ".txt", "w") as out:
            out.write("# unit step response of %s\n" % what)
            out.write("# W(s) = %s / %s (descending powers), scipy.signal.step\n" % (num, den))
            for tk, yk in zip(t, y):
                out.write("%.17g %.17g\n" % (tk, yk))


if __name__ == "__main__":
    main()
