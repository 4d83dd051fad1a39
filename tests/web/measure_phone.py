#!/usr/bin/python3
"""The web build on a slow phone, by hand (not a test): the README's load and pacing figures.
After scripts/test and scripts/web build,

  tests/web/measure_phone.py [SITE [BUILD_RELEASE]] [--runs N] [--no-pacing | --no-load]

Headless Chromium plays a 390x844 phone (touch, pixel ratio 3) on a slow link (1.6 Mbit/s
down, 750 kbit/s up, 150 ms latency) with its CPU slowed 4x:

- the first visit (a fresh profile): time to the home screen drawn, bytes transferred before
  it, then the time until the levels are in and the bytes of the whole visit;
- a repeat visit, started from the service worker's cache, and the same with the network off.

Pacing: the end-to-end test's autopilot plays the first level to victory with its input
recorded; the page replays it (fixed clock) and, over the level's busiest minute (the most
nodes on stage), counts the animation frames that ran no step or more than one, at 4x and
at 1x (pixel ratio 1 there, so that the software GL of a machine without a GPU keeps up).
Takes a few minutes: the page plays the level in real time, twice.
"""

import json
import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))
from browser_test import Page, Site  # noqa: E402
from cdp import Browser  # noqa: E402
from measure import CLOCK, autopilot_busiest  # noqa: E402
from static_server import StaticServer  # noqa: E402

PHONE = (390, 844)
SLOW_LINK = dict(offline=False, latency=150, downloadThroughput=1_600_000 / 8,
                 uploadThroughput=750_000 / 8)
CPU_SLOWDOWN = 4


def phone_browser(ratio=3):
    browser = Browser(*PHONE)
    browser.call("Emulation.setDeviceMetricsOverride", width=PHONE[0], height=PHONE[1],
                 deviceScaleFactor=ratio, mobile=True)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    return browser


def visit(browser, url):
    """Navigates and waits for the first frame; (ms to it, bytes transferred before it)."""
    browser.call("Page.navigate", url=url)
    at = browser.wait_for("window.tamFirstFrameAt", timeout=120, what="the home screen")
    transferred = browser.evaluate(
        "performance.getEntriesByType('navigation').concat("
        "performance.getEntriesByType('resource')).filter(e => e.responseEnd <= %f)"
        ".reduce((n, e) => n + e.transferSize, 0)" % at)
    return at, transferred


def load_figures(url, runs):
    firsts, repeats, offlines = [], [], []
    for _ in range(runs):
        browser = phone_browser()
        try:
            browser.call("Network.enable")
            browser.call("Network.emulateNetworkConditions", **SLOW_LINK)
            browser.call("Emulation.setCPUThrottlingRate", rate=CPU_SLOWDOWN)
            at, before = visit(browser, url)
            browser.wait_for("document.getElementById('wait').hidden", timeout=300,
                             what="the levels")
            levels_at = browser.evaluate("performance.now()")
            total = browser.evaluate("performance.getEntriesByType('navigation').concat("
                                     "performance.getEntriesByType('resource'))"
                                     ".reduce((n, e) => n + e.transferSize, 0)")
            firsts.append((at, before, levels_at, total))
            browser.wait_for("navigator.serviceWorker.ready.then(() => "
                             "!!navigator.serviceWorker.controller)", timeout=300,
                             what="the service worker")
            # Its cache filled: the worker's install is done once it is ready.
            repeats.append(visit(browser, url))
            browser.call("Network.emulateNetworkConditions", offline=True, latency=0,
                         downloadThroughput=-1, uploadThroughput=-1)
            offlines.append(visit(browser, url))
        finally:
            browser.close()
    for at, before, levels_at, total in firsts:
        print("first visit: home screen at %.0f ms after %.2f MB; levels in at %.0f ms, "
              "%.2f MB in all" % (at, before / 1e6, levels_at, total / 1e6))
    for name, visits in (("repeat visit", repeats), ("repeat visit offline", offlines)):
        for at, transferred in visits:
            print("%s: home screen at %.0f ms, %.3f MB over the network" %
                  (name, at, transferred / 1e6))


def pacing(url, text, first, slowdown):
    """Of the animation frames over the 3600 steps from `first`: how many, how many ran no
    step or more than one, how many ran another number of steps than their interval spans
    (a 33 ms frame of a browser that draws 30 frames a second rightly runs two), and the
    seconds they took."""
    browser = phone_browser(ratio=1)
    try:
        browser.call("Emulation.setCPUThrottlingRate", rate=slowdown)
        page = Page(browser, url)
        page.open(["--clock-ms", CLOCK, "--input", "/script.txt"], {"/script.txt": text})
        frames, off, mismatched, spent = 0, 0, 0, 0.0
        deadline = time.monotonic() + (first + 3600) / 60 * 3 + 120
        while time.monotonic() < deadline:
            turns = json.loads(browser.evaluate("Module.ccall('tam_turn_times', 'string')"))
            for frame, ms, steps, interval in turns:
                if first < frame <= first + 3600:
                    frames += 1
                    off += steps != 1
                    mismatched += steps != min(5, max(0, round(interval * 60 / 1000)))
                    spent += interval / 1000
            if turns and turns[-1][0] > first + 3600:
                break
            time.sleep(0.5)
        return frames, off, mismatched, spent
    finally:
        browser.close()


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    runs = int(sys.argv[sys.argv.index("--runs") + 1]) if "--runs" in sys.argv else 3
    if "--runs" in sys.argv:
        args.remove(str(runs))
    site = args[0] if args else "build/web/site"
    pacing_only = "--no-load" in sys.argv
    release = args[1] if len(args) > 1 else "build/release"
    server = StaticServer(site)
    url = server.url + "index.html"
    work = tempfile.mkdtemp(prefix="tam-web-phone.")
    try:
        files = Site(site)
        print("site as served (brotli): %.2f MB before the home screen, %.2f MB in all" %
              (files.home_bytes() / 1e6, files.all_bytes() / 1e6))
        if not pacing_only:
            load_figures(url, runs)
        if "--no-pacing" in sys.argv:
            return
        text, first, count = autopilot_busiest(release, work, frames=3600)
        print("busiest minute: frames %d to %d (%d nodes at its start)" %
              (first, first + 3599, count))
        for slowdown in (CPU_SLOWDOWN, 1):
            frames, off, mismatched, spent = pacing(server.url, text, first, slowdown)
            print("pacing, CPU %dx: %d animation frames (%.1f a second), %d (%.2f%%) ran no step "
                  "or two, %d (%.2f%%) not the steps their interval spans" %
                  (slowdown, frames, frames / max(spent, 1e-9), off, 100 * off / max(frames, 1),
                   mismatched, 100 * mismatched / max(frames, 1)))
    finally:
        server.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
