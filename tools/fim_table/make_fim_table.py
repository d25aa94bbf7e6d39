#!/usr/bin/env python3
"""Writes the frequency-pulse modulator's table of -1/N points (src/analysis/frequency_pulse_table.cpp
and fim_table.txt beside this script).

The modulator integrates its input and emits one pulse for every quantum d of the integral. Counted in
quanta, the emitted sum y follows the integral I with a play of one quantum: y steps up by one when
I - y reaches 1 and down by one when it reaches -1. The hodograph already carries the pulse shape,
h/d (1 - e^(-jwT))/(jw), so the table holds -1/N of this staircase against I alone, with I's
amplitude z (in quanta) as the amplitude factor.

Each row is one period of the modulator in closed form: I = q0 + z (1 - cos th) from its trough, y
from 0, the switching angles solved exactly and the first harmonic integrated piecewise. With
q0 = n/2 - z the period is the centred cycle of n quanta each way (rank n), which exists for
n/2 <= z < n/2 + 1. Three rows at the start of a rank take another start (the `centre` of the plan
below): row 161 the two-quantum cycle at z = 1, row 162 the integral a tenth of a quantum high at
z = 1, row 254 the three-quantum cycle whose lowest switching falls on the trough.

Ten rows (REFERENCE below) are values the table has always carried, to six decimals, and they are
kept as they stand. They came from a numerical integration of the period on a fine angular grid,
whose rounding shows in them (rows 0-3 differ from the closed form by 1e-5 to 7e-5, a rotation of the
switching angles by fractions of a 0.01 degree step) and whose exact order of operations cannot be
recovered; the closed form agrees with them to 7e-5, and to 2.4e-3 and 5e-4 at rows 161 and 254,
where a switching falls on the integral's trough and the harmonic follows the square root of the
offset. The script prints these differences.

Run: python3 tools/fim_table/make_fim_table.py   (from the repository root; NumPy is not needed)
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def one_period(z, q0):
    """-1/N of one period of the quantised integral I = q0 + z (1 - cos th), th in [0, 2 pi]."""
    switches = []  # (angle, step)
    y = 0
    # Rising half: a step wherever I reaches y + 1 (a step at the peak itself still counts).
    while True:
        c = 1.0 - (y + 1 - q0) / z
        if c < -1.0:
            break
        switches.append((math.acos(max(c, -1.0)) if c <= 1.0 else 0.0, +1))
        y += 1
    # Falling half: a step wherever I reaches y - 1.
    while True:
        c = 1.0 - (y - 1 - q0) / z
        if c > 1.0:
            break
        switches.append((2.0 * math.pi - math.acos(max(c, -1.0)), -1))
        y -= 1
    a = b = 0.0  # integrals of y sin th and y cos th
    level, start = 0, 0.0
    for angle, step in switches + [(2.0 * math.pi, 0)]:
        a += level * (math.cos(start) - math.cos(angle))
        b += level * (math.sin(angle) - math.sin(start))
        level, start = level + step, angle
    # I's fundamental is -z cos th: N = (a sin + b cos) / (-z cos), as phasors.
    n = complex(-b, a) / (math.pi * z)
    return -1.0 / n


def spread(first, last, count):
    return [first + (last - first) * i / (count - 1) for i in range(count)]


def plan():
    """(z, centre) of every row but the last, rank by rank, in the table's row order."""
    rows = []
    # Rank 1: the start of the curve at fine steps, then up to z = 1.
    rows += [(z, 0.5) for z in [0.5, 0.51, 0.54] + spread(0.57, 1.0, 159)[:-1]]
    rows.append((1.0, 1.0))
    # Rank 2.
    rows.append((1.0, 1.1))
    rows += [(z, 1.0) for z in spread(1.0, 1.999999, 92)[1:]]
    # Rank 3.
    rows.append((1.6, 1.6))
    rows += [(z, 1.5) for z in spread(1.6, 2.499999, 24)[1:]]
    # Ranks 4 to 10 over their whole ranges; rank 5 has 24 rows, of which the last two carry no rank.
    for n, count in [(4, 31), (5, 24), (6, 31), (7, 24), (8, 31), (9, 24), (10, 30)]:
        rows += [(z, n / 2) for z in spread(n / 2, n / 2 + 0.999999, count)]
    return rows


REFERENCE = {0: (0, -0.785412, 0.5), 1: (-0.157794, -0.785412, 0.51), 2: (-0.320392, -0.785394, 0.54),
             3: (-0.429919, -0.785384, 0.57), 161: (-0.785401, -0.782992, 1.0), 162: (-0.802657, -0.628657, 1.0),
             253: (-1.570796, -0.420895, 1.999999), 254: (-0.98568, -0.43204, 1.6),
             472: (-1.081614, -0.104405, 5.999999), 473: (-1, 0, 100)}


def model():
    points = [(w.real, w.imag, z) for z, centre in plan() for w in [one_period(z, centre - z)]]
    points.append((-1.0, 0.0, 100.0))  # many quanta: the play no longer counts and N tends to 1
    assert len(points) == 474, len(points)
    return points


def table(points):
    points = list(points)
    for row, (x, y, z) in REFERENCE.items():
        assert abs(points[row][2] - z) < 1e-12, (row, points[row][2], z)  # the same amplitude factor
        points[row] = (float(x), float(y), float(z))
    return points


def write(points):
    with open(os.path.join(HERE, "fim_table.txt"), "w") as out:
        out.write("# row x y z\n")
        for i, (x, y, z) in enumerate(points):
            out.write("%d %.17g %.17g %.17g\n" % (i, x, y, z))
    with open(os.path.join(ROOT, "src", "analysis", "frequency_pulse_table.cpp"), "w") as out:
        out.write("// The frequency-pulse modulator's -1/N table; written by tools/fim_table/make_fim_table.py.\n")
        out.write('#include "analysis/frequency_pulse_table.h"\n\n#include <array>\n\nnamespace mivo {\nnamespace {\n\n')
        out.write("constexpr std::array<PulseTablePoint, %d> kTable = {{\n" % len(points))
        for x, y, z in points:
            out.write("    {%.17g, %.17g, %.17g},\n" % (x, y, z))
        out.write("}};\n\n}  // namespace\n\nstd::span<const PulseTablePoint> FrequencyPulseTable() { return kTable; }\n\n")
        out.write("}  // namespace mivo\n")


if __name__ == "__main__":
    derived = model()
    write(table(derived))
    for row, (x, y, z) in REFERENCE.items():
        px, py, pz = derived[row]
        print("row %3d  closed form - reference: dx %.1e  dy %.1e" % (row, px - x, py - y))
