#!/usr/bin/env python3
"""What the history and sensors windows cost while open, beside the program
with every window closed: CPU per minute, wake-ups (voluntary context
switches of all threads) per minute and RSS, each over one window of
`--window` seconds, in the order closed, history open, sensors open, both
closed again. The program runs as in the end-to-end tests (private Xvfb,
openbox, trayer, fresh HOME, dry run), without the accessibility bridge.

    bench/windows_cost.py [--window S] [--warmup S] [BUILD_DIR]
"""

import argparse
import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "e2e"))

parser = argparse.ArgumentParser()
parser.add_argument("build", nargs="?", default=os.path.join(here, "..", "build"))
parser.add_argument("--window", type=float, default=60)
parser.add_argument("--warmup", type=float, default=20)
args = parser.parse_args()
os.environ["QUORVANE_BIN"] = os.path.join(os.path.abspath(args.build), "src", "quorvane")
os.environ.setdefault("QUORVANE_E2E_OUT", "/tmp/quorvane-windows-cost")

from harness import Desktop, fail, wait_for  # noqa: E402  (after the binary is named)

def sample(pid):
    cpu = 0.0  # seconds on a CPU, from schedstat: finer than the clock ticks
    switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                cpu += int(f.read().split()[0]) / 1e9
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        switches += int(line.split()[1])
        except FileNotFoundError:
            pass
    with open(f"/proc/{pid}/status") as f:
        rss = next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))
    return cpu, switches, rss


def measure(pid, label):
    cpu0, sw0, _ = sample(pid)
    time.sleep(args.window)
    cpu1, sw1, rss = sample(pid)
    per_minute = 60 / args.window
    print(f"{label:<16} CPU {1000 * (cpu1 - cpu0) * per_minute:7.1f} ms/min "
          f"({100 * (cpu1 - cpu0) / args.window:5.2f} % of a core)  "
          f"wake-ups {(sw1 - sw0) * per_minute:6.1f}/min  RSS {rss / 1024:6.1f} MB", flush=True)


def from_menu(d, keys, title):
    icon = wait_for(lambda: d.tray_icon(1), 10)
    if not icon:
        fail("no application icon in the tray")
    d.run("xdotool", "mousemove", "--window", str(icon), "8", "8", "click", "3")
    time.sleep(0.5)
    d.run("xdotool", "key", *keys)
    return d.window(title)


class Quiet(Desktop):
    """The tests' desktop without the accessibility bridge they read widgets through."""

    def env(self, extra=None):
        env = super().env(extra)
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        return env


def main():
    with Quiet("windows_cost") as d:
        app = d.start_app()
        d.window("Quorvane")
        time.sleep(args.warmup)
        measure(app.pid, "closed")
        history = from_menu(d, ["Down", "Return"], "历史曲线")
        measure(app.pid, "历史曲线 open")
        d.close_window(history, "历史曲线")
        sensors = from_menu(d, ["Up", "Up", "Return"], "传感器")
        measure(app.pid, "传感器 open")
        d.close_window(sensors, "传感器")
        measure(app.pid, "closed again")


if __name__ == "__main__":
    main()
