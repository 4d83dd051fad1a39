#!/usr/bin/python3
"""The figures of the web build in the README, by hand (not a test): after scripts/test and
scripts/web build,

  tests/web/measure.py [SITE [BUILD_RELEASE]]

The autopilot of the end-to-end test plays the first level to victory and its input is
recorded; the page replays it with the same fixed clock, and the busiest second of that play
(the most nodes on stage) is timed frame by frame as a player has it (each animation frame's
steps and drawing), once drawing through SDL's WebGL renderer and once with our own blender.
Takes a few minutes: the page plays the level in real time, twice.
"""

import glob
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))
from browser_test import HEIGHT, WIDTH, Page  # noqa: E402
from cdp import Browser  # noqa: E402
from static_server import StaticServer  # noqa: E402

CLOCK = "1767225600000"  # the end-to-end test's fixed morning


def nodes(tree):
    return 1 + sum(nodes(c) for c in tree["children"])


def busiest_second(exe, script, work, last, frames=60):
    args = []
    for f in range(0, last, 15):
        args += ["--dump", "%d:%s/%d.json" % (f, work, f)]
    subprocess.run([exe, "--headless", "--clock-ms", CLOCK, "--input", script, *args],
                   check=True, stdout=subprocess.DEVNULL)
    counts = {}
    for path in glob.glob(os.path.join(work, "*.json")):
        tree = json.load(open(path))
        counts[tree["frame"]] = nodes(tree["scene"]) if tree["scene"] else 0
    # The `frames` frames with the most nodes over the dumps inside them.
    best = max(counts, key=lambda f: sum(counts.get(f + k, 0) for k in range(0, frames, 15)))
    return best, counts[best]


def page_turns(browser, page, text, first, renderer):
    """The turn times (ms) of the animation frames that ran the 60 steps from `first`."""
    page.open(["--renderer", renderer, "--clock-ms", CLOCK, "--input", "/script.txt"],
              {"/script.txt": text})
    samples = []
    deadline = time.monotonic() + first / 60 * 3 + 120
    while time.monotonic() < deadline:
        turns = json.loads(browser.evaluate("Module.ccall('tam_turn_times', 'string')"))
        samples += [ms for frame, ms, steps, _ in turns if steps and first < frame <= first + 60]
        if turns and turns[-1][0] > first + 60:
            break
        time.sleep(0.5)
    samples.sort()
    return samples


def autopilot_busiest(release, work, frames=60):
    """The end-to-end test's autopilot plays the first level to victory, recorded; returns
    the recording and the first frame and node count of its busiest `frames` frames."""
    script = os.path.join(work, "autopilot.txt")
    env = dict(os.environ, TAM_E2E_RECORD=script, SDL_VIDEODRIVER="dummy")
    subprocess.run([os.path.join(release, "tests", "test_e2e"),
                    "--gtest_filter=*FromTheHomeScreenToVictory"], check=True, env=env,
                   stdout=subprocess.DEVNULL)
    text = open(script).read()
    last = max(int(line.split()[0]) for line in text.splitlines() if line[:1].isdigit())
    dumps = os.path.join(work, "dumps")
    os.mkdir(dumps)
    first, count = busiest_second(os.path.join(release, "tam-adventure"), script, dumps, last,
                                  frames)
    return text, first, count


def main():
    web = sys.argv[1] if len(sys.argv) > 1 else "build/web/site"
    release = sys.argv[2] if len(sys.argv) > 2 else "build/release"
    work = tempfile.mkdtemp(prefix="tam-web-measure.")
    text, first, count = autopilot_busiest(release, work)
    print("busiest second: frames %d to %d (%d nodes)" % (first, first + 59, count))

    server = StaticServer(web)
    browser = Browser(WIDTH, HEIGHT)
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                     deviceScaleFactor=1, mobile=True)
        page = Page(browser, server.url)
        for renderer in ("gpu", "software"):
            samples = page_turns(browser, page, text, first, renderer)
            print("browser page, --renderer %s: %d animation frames, median %.2f ms, p90 %.2f "
                  "ms, max %.2f ms" % (renderer, len(samples), statistics.median(samples),
                                       samples[int(0.9 * len(samples))], samples[-1]))
        said = [m for m in browser.messages if "ReadPixels" not in m[1]]
        if said:
            print("console:", said)
    finally:
        browser.close()
        server.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
