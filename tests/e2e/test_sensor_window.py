"""The tray menu's "传感器" opens the sensors window on a laptop's sensor tree;
a sensor chosen there for "CPU温度" and applied is written to the settings
file, and after a restart the program (and `quorvane --sensors`) reads it."""

import os
import shutil
import subprocess
import time

from harness import BIN, Desktop, fail, wait_for

LAPTOP = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                      "..", "data", "machines", "intel-laptop")
CORE1 = "coretemp|Core 1|platform/coretemp.0"


def open_from_tray(d):
    app = wait_for(lambda: d.tray_icon(1), 10)
    if not app:
        fail("no window in the tray has the application icon's role")
    # The context gesture opens the menu; "传感器" is the one above "退出".
    d.run("xdotool", "mousemove", "--window", str(app), "8", "8", "click", "3")
    time.sleep(0.5)
    d.run("xdotool", "key", "Up", "Up", "Return")
    return d.window("传感器")


def main():
    env = {"QUORVANE_SYS_ROOT": LAPTOP}
    with Desktop("sensor_window") as d:
        d.start_app(env)
        d.window("Quorvane")
        wid = open_from_tray(d)
        names = d.names("传感器")
        for wanted in ("CPU  coretemp/Package id 0", "CPU核心  coretemp/Core 1",
                       "CPU温度（自动）", "硬盘  nvme0n1 (nvme)", "CPU温度来源：", "硬盘温度来源：",
                       "应用", "CPU温度：自动；硬盘温度：自动"):
            if wanted not in names:
                fail(f"the sensors window does not show {wanted!r}: {names}")
        x, y, width, height = d.geometry(wid)
        if width > 1366 or height > 740:
            fail(f"the window is {width}x{height}, too large for a 1366x768 screen")
        d.screenshot("sensor_window", wid)

        # The CPU chooser: opened, the sensor typed to find it, then "应用".
        d.click_in(wid, 300, 493)
        time.sleep(0.5)
        d.run("xdotool", "type", "--delay", "20", "coretemp/Core 1")
        d.run("xdotool", "key", "Return")
        time.sleep(0.3)
        d.act("传感器", "应用")
        ini = os.path.join(d.home, ".config/quorvane/settings.ini")
        if not wait_for(lambda: os.path.exists(ini) and CORE1 in open(ini).read(), 5):
            fail("the choice was not written to the settings file: %s" %
                 (open(ini).read() if os.path.exists(ini) else "no file"))
        if not wait_for(lambda: "CPU温度：所选传感器；硬盘温度：自动" in d.names("传感器"), 5):
            fail("the window does not say the chosen sensor is used: %s" % d.names("传感器"))
        shot = d.screenshot("sensor_window_chosen", wid)
        guide = os.environ.get("QUORVANE_GUIDE_DIR")
        if guide:
            os.makedirs(guide, exist_ok=True)
            shutil.copyfile(shot, os.path.join(guide, "guide-sensors.png"))

        # A restart reads it back.
        d.stop_app()
        d.start_app(env)
        d.window("Quorvane")
        open_from_tray(d)
        if not wait_for(lambda: "CPU温度：所选传感器；硬盘温度：自动" in d.names("传感器"), 10):
            fail("after a restart the choice is gone: %s" % d.names("传感器"))
        report = subprocess.run([BIN, "--sensors"], env=d.env(env), capture_output=True,
                                text=True)
        if "from coretemp/Core 1\n  chosen by the user" not in report.stdout:
            fail("--sensors does not read the choice:\n" + report.stdout + report.stderr)


if __name__ == "__main__":
    main()
