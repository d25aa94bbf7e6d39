# A run of the sample first-order loop from Python, for a notebook: three gains, and a plot if matplotlib is there.
#
#   PYTHONPATH=build/plain/python /usr/bin/python3 examples/plot_run.py [PROJECT.mv]
import os
import sys

import mivo

path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "first_order_loop.mv")
project = mivo.Project.load(path)
print("view points:", project.points)
for block in project.blocks:
    print(block.position, block.name, dict(zip(block.parameter_names, block.parameters)))

gain = project.block(4, 0)  # the proportional link of the sample loop
runs = {}
for k in (1.0, 4.0, 16.0):
    gain.parameters = [k]
    runs[k] = project.run(points="A", end=5.0)
    print(f"K = {k:g}: A settles at {runs[k]['A'][-1]:.4f}")

w = project.tf("B", "A")
print("W(s) numerator", w["numerator"], "denominator", w["denominator"], "poles", w["poles"])

try:
    import matplotlib.pyplot as plt
except ImportError:
    sys.exit(0)
for k, run in runs.items():
    plt.plot(run["t"], run["A"], label=f"K = {k:g}")
plt.xlabel("t, s")
plt.legend()
plt.show()
