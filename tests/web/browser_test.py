#!/usr/bin/python3
"""The web build in a real browser: headless Chromium over the DevTools protocol, the page
served on 127.0.0.1.

  browser_test.py WEB_FOLDER DESKTOP_EXECUTABLE

Checks that the home screen looks as the desktop draws it headless, that touches start the
first level, drag the hero and pause, that a scripted run dumps the same tree as the desktop's
headless run of the same script, that quit shows the thanks page, and that the console says no
error and no warning. Prints the figures the README quotes (load time, transfer size). Ends
with "N passed, N failed".
"""

import base64
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))
from cdp import Browser  # noqa: E402
from static_server import StaticServer  # noqa: E402

WIDTH, HEIGHT = 540, 960  # the page's viewport: the canvas fills it, one pixel per design point
SCRIPT = os.path.join(HERE, "level_one.txt")
SCRIPT_DUMP_FRAME = 440

# Notices that are not the page's doing: Chromium's software GL tells the console when the
# headless compositor reads the canvas back, and Chromium calls the Web Audio node through
# which SDL 2.26 plays sound in a browser deprecated (once, when the sound starts). The sound
# works; SDL's own audio output is what it is.
BROWSER_NOTICES = ("GPU stall due to ReadPixels", "The ScriptProcessorNode is deprecated.")


def walk(node):
    yield node
    for child in node["children"]:
        yield from walk(child)


def find(tree, test):
    return next((n for n in walk(tree["scene"]) if test(n)), None) if tree.get("scene") else None


def with_picture(tree, prefix):
    return find(tree, lambda n: n.get("picture", "").startswith(prefix))


def has_class(tree, name):
    return find(tree, lambda n: n["class"] == name) is not None


class Page:
    def __init__(self, browser, url):
        self.browser = browser
        self.url = url

    def open(self, arguments=None, files=None):
        b = self.browser
        if b.evaluate("location.href") != "about:blank":
            self.leave()
        setup = None
        if arguments is not None:
            source = "window.tamArguments = %s; window.tamFiles = %s;" % (
                json.dumps(arguments), json.dumps(files or {}))
            setup = b.call("Page.addScriptToEvaluateOnNewDocument", source=source)["identifier"]
        b.call("Page.navigate", url=self.url + "index.html")
        if setup:
            b.call("Page.removeScriptToEvaluateOnNewDocument", identifier=setup)
        b.wait_for("typeof Module === 'object' && Module.calledRun === true", what="the game")
        # The levels come after the home screen; until then it takes no touch.
        b.wait_for("document.getElementById('wait').hidden", what="the levels")

    def leave(self):
        """Goes to a blank page. Chromium may say that it dropped the old page's WebGL context
        while it tears the page down: that is the test's doing, not the page's."""
        b = self.browser
        kept = len(b.messages)
        b.call("Page.navigate", url="about:blank")
        b.wait_for("location.href === 'about:blank' && document.readyState === 'complete'")
        time.sleep(0.3)
        b.evaluate("1")
        b.messages[kept:] = [m for m in b.messages[kept:] if "CONTEXT_LOST_WEBGL" not in m[1]]

    def dump(self):
        text = self.browser.evaluate("window.tamDump()")
        return json.loads(text) if text else {}

    def wait_tree(self, test, what, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            tree = self.dump()
            if tree and test(tree):
                return tree
            if time.monotonic() > deadline:
                seen = sorted({n["class"] for n in walk(tree["scene"])}) if tree.get("scene") \
                    else []
                raise AssertionError("timed out waiting for %s (last frame %s, director %s, "
                                     "%s)" % (what, tree.get("frame"), "paused" if
                                              tree.get("directorPaused") else "running",
                                              ", ".join(seen)))
            time.sleep(0.02)

    def canvas_box(self):
        return self.browser.evaluate(
            "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")

    def to_page(self, design):
        """Design points (origin bottom left) to page pixels, through the canvas's box and the
        picture the game fitted into it at launch (letterboxed after a resize)."""
        left, top, w, h = self.canvas_box()
        win_w, win_h = self.dump().get("winSize", [WIDTH, HEIGHT])
        scale = min(w / win_w, h / win_h)
        left += (w - win_w * scale) / 2
        top += (h - win_h * scale) / 2
        return left + design[0] * scale, top + (win_h - design[1]) * scale

    def touch(self, kind, points):
        touches = [{"x": x, "y": y, "id": i} for i, (x, y) in points]
        self.browser.call("Input.dispatchTouchEvent", type=kind,
                          touchPoints=touches if kind != "touchEnd" else [])

    def tap(self, design):
        at = self.to_page(design)
        self.touch("touchStart", [(0, at)])
        time.sleep(0.05)
        self.touch("touchEnd", [])
        time.sleep(0.05)


class Results:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, fn):
        try:
            fn()
        except Exception as e:  # a failed check is reported and the others still run
            self.failed += 1
            print("FAIL %s: %s" % (name, e))
        else:
            self.passed += 1
            print("ok   %s" % name)


def desktop(exe, *args):
    subprocess.run([exe, "--headless", *args], check=True, stdout=subprocess.DEVNULL)


def main():
    folder, exe = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="tam-web-test.")
    results = Results()
    server = StaticServer(folder)
    browser = Browser(WIDTH, HEIGHT)
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                     deviceScaleFactor=1, mobile=True)
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page = Page(browser, server.url)
        run_checks(page, browser, exe, work, results)
        run_phone_checks(page, browser, folder, work, results)
        results.check("the console has no error or warning", lambda: check_console(browser))
    finally:
        browser.close()
        server.close()
    if not results.failed:
        shutil.rmtree(work, ignore_errors=True)
    print("%d passed, %d failed" % (results.passed, results.failed))
    return 1 if results.failed else 0


def check_console(browser):
    said = [m for m in browser.messages if not any(n in m[1] for n in BROWSER_NOTICES)]
    assert not said, "\n".join("%s: %s" % m for m in said)


def run_checks(page, browser, exe, work, results):
    page.open()
    home = page.wait_tree(lambda t: has_class(t, "HomeScene"), "the home screen")
    drawn_ms = browser.evaluate(
        "new Promise(r => requestAnimationFrame(() => r(performance.now())))")
    print("figure: navigation to the home screen drawn: %.0f ms" % drawn_ms)

    def home_looks_like_desktop():
        reference = os.path.join(work, "home.png")
        desktop(exe, "--frames", "120", "--screenshot", "119:" + reference)
        # The page's own buttons over the corner are no part of the game's picture.
        browser.evaluate("document.getElementById('buttons').style.visibility = 'hidden'")
        shot = browser.call("Page.captureScreenshot", format="png")["data"]
        got = Image.open(io.BytesIO(base64.b64decode(shot))).convert("RGB")
        want = Image.open(reference).convert("RGB")
        assert got.size == want.size, "%s against %s" % (got.size, want.size)
        diff = ImageChops.difference(got, want).convert("L")
        histogram = diff.histogram()
        total = WIDTH * HEIGHT
        off = sum(histogram[25:])  # pixels more than 10% off
        mean = sum(i * n for i, n in enumerate(histogram)) / total
        browser.evaluate("document.getElementById('buttons').style.visibility = ''")
        got.save(os.path.join(work, "home-browser.png"))
        print("figure: home screen against the desktop's: mean difference %.2f, %d pixels "
              "over 24" % (mean, off))
        assert off <= total // 200 and mean < 2, "the pictures differ (both in %s)" % work

    results.check("the home screen looks as on the desktop", home_looks_like_desktop)

    def touches_play_the_level():
        tree = page.dump()
        level1 = with_picture(tree, "level1_70")
        page.tap(level1["pos"])
        tree = page.wait_tree(lambda t: has_class(t, "FirstPhase"), "the first level")
        # The opening dialogue takes a tap anywhere, line after line.
        deadline = time.monotonic() + 30
        while has_class(tree, "Plot"):
            assert time.monotonic() < deadline, "the dialogue does not end"
            page.tap((270, 555))
            time.sleep(0.05)
            tree = page.dump()
        hero = with_picture(tree, "hero")["pos"]
        start = page.to_page(hero)
        page.touch("touchStart", [(0, start)])
        for k in range(1, 6):
            time.sleep(0.04)
            page.touch("touchMove", [(0, (start[0] + 20 * k, start[1] - 20 * k))])
        time.sleep(0.05)
        page.touch("touchEnd", [])
        moved = page.wait_tree(
            lambda t: abs(with_picture(t, "hero")["pos"][0] - (hero[0] + 100)) < 2, "the drag")
        now = with_picture(moved, "hero")["pos"]
        assert abs(now[1] - (hero[1] + 100)) < 2, "hero at %s after a drag from %s" % (now, hero)
        # On a slow machine the timeline may have brought its next dialogue by now, which takes
        # every tap until it is through.
        paused = lambda t: t["directorPaused"] and has_class(t, "PauseUI")  # noqa: E731
        for attempt in range(5):
            tree = page.dump()
            while has_class(tree, "Plot"):
                page.tap((270, 555))
                tree = page.dump()
            page.tap(with_picture(tree, "pause2")["pos"])
            try:
                page.wait_tree(paused, "the pause", timeout=5 if attempt < 4 else 30)
                break
            except AssertionError:
                if attempt == 4:
                    raise

    results.check("touches start the first level, drag the hero and pause",
                  touches_play_the_level)

    def script_dumps_as_on_the_desktop():
        reference = os.path.join(work, "script.json")
        desktop(exe, "--clock-ms", "0", "--input", SCRIPT, "--frames", str(SCRIPT_DUMP_FRAME + 1),
                "--dump", "%d:%s" % (SCRIPT_DUMP_FRAME, reference))
        page.open(["--clock-ms", "0", "--input", "/script.txt", "--dump",
                   "%d:/script.json" % SCRIPT_DUMP_FRAME], {"/script.txt": open(SCRIPT).read()})
        browser.wait_for("Module.FS.analyzePath('/script.json').exists", timeout=60,
                         what="the dump of frame %d" % SCRIPT_DUMP_FRAME)
        got = browser.evaluate("Module.FS.readFile('/script.json', {encoding: 'utf8'})")
        want = open(reference).read()
        if got != want:
            open(os.path.join(work, "script-browser.json"), "w").write(got)
            raise AssertionError("the dumps differ: diff %s/script.json %s/script-browser.json"
                                 % (work, work))

    results.check("a script dumps the same tree as on the desktop", script_dumps_as_on_the_desktop)

    def quit_says_thanks():
        page.open()
        home = page.wait_tree(lambda t: with_picture(t, "Quit"), "the home screen")
        page.tap(with_picture(home, "Quit")["pos"])
        browser.wait_for("location.pathname.endsWith('/thanks.html') && "
                         "document.readyState === 'complete'", timeout=20, what="the thanks page")
        text = browser.evaluate("document.body.innerText")
        assert "Thanks for playing" in text and "Play again" in text, text

    results.check("quit shows the thanks page", quit_says_thanks)

    def sound_button_is_kept():
        page.open()
        button = "document.getElementById('sound').getAttribute('aria-pressed')"
        kept = "JSON.parse(localStorage.getItem('tam-adventure.sound') || '{}').muted"
        assert browser.evaluate(button) == "true", "the sound starts off"
        # The game takes the press in its next frame, and tells the page.
        browser.evaluate("document.getElementById('sound').click()")
        browser.wait_for(button + " === 'false' && " + kept + " === true", timeout=10,
                         what="the sound off, and kept")
        page.open()  # the game starts muted on this device now, and says so on the button
        assert browser.evaluate(button) == "false", "the sound came back on after a reload"
        browser.evaluate("document.getElementById('sound').click()")
        browser.wait_for(button + " === 'true' && " + kept + " === false", timeout=10,
                         what="the sound on again, and kept")

    results.check("the page's sound button mutes the game and is kept", sound_button_is_kept)

    site = Site(page_folder(page))
    print("figure: transfer size as served (brotli): %.2f MB before the home screen, %.2f MB "
          "the whole site" % (site.home_bytes() / 1e6, site.all_bytes() / 1e6))

    def small_enough():
        assert site.all_bytes() < 8_000_000, "%d bytes compressed" % site.all_bytes()

    results.check("the page transfers in under 8 MB compressed", small_enough)


PHONE = (390, 844)


def phone(browser, width, height, landscape=False):
    browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=3, mobile=True,
                 screenOrientation={"type": "landscapePrimary" if landscape else
                                    "portraitPrimary", "angle": 90 if landscape else 0})


def run_phone_checks(page, browser, folder, work, results):
    """A 390x844 phone at a pixel ratio of 3, touch only: the whole screen, installable,
    offline, held sideways, and what a broken download says."""
    phone(browser, *PHONE)
    page.open()
    page.wait_tree(lambda t: has_class(t, "HomeScene"), "the home screen")

    def fills_the_phone():
        box = page.canvas_box()
        assert box == [0, 0, PHONE[0], PHONE[1]], "the canvas's box is %s" % box
        # About the game's own 960 pixels high, not the screen's 2,532: the browser scales it
        # up. Its whole pixels keep the screen's aspect, so the game fits as on the desktop.
        size = browser.evaluate("[canvas.width, canvas.height]")
        assert 960 <= size[1] < 1000, "the canvas has %s pixels" % size
        win = page.dump()["winSize"]
        assert abs(win[0] - 443.6) < 0.05 and win[1] == 960, "winSize %s" % win

    results.check("on a phone the game fills the screen (winSize 443.6 x 960)", fills_the_phone)

    def installable():
        errors = browser.call("Page.getInstallabilityErrors")["installabilityErrors"]
        assert not errors, errors

    results.check("the page is installable", installable)

    def offline():
        # The first visit's worker caches the site and takes the page over.
        browser.wait_for("navigator.serviceWorker.ready.then(() => "
                         "!!navigator.serviceWorker.controller)", timeout=30,
                         what="a service worker controlling the page")
        # Every file of the site is in the worker's cache, not only what the page happened
        # to fetch through it.
        cached = browser.evaluate(
            "caches.keys().then(k => caches.open(k.find(n => n.startsWith('tam-adventure-'))))"
            ".then(c => c.keys()).then(r => r.map(q => new URL(q.url).pathname.slice(1)))")
        site = [n for n in os.listdir(folder) if not n.endswith((".gz", ".br"))]
        missing = sorted(set(site) - set(cached) - {"index.html"})
        assert not missing, "not cached by the worker: %s" % missing
        browser.call("Network.enable")
        browser.call("Network.emulateNetworkConditions", offline=True, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
        try:
            page.open()
            home = page.wait_tree(lambda t: with_picture(t, "level1_70"), "the home screen")
            page.tap(with_picture(home, "level1_70")["pos"])
            page.wait_tree(lambda t: has_class(t, "FirstPhase"), "the first level, offline")
        finally:
            browser.call("Network.emulateNetworkConditions", offline=False, latency=0,
                         downloadThroughput=-1, uploadThroughput=-1)
            browser.call("Network.disable")

    results.check("a reload with the network off starts from the cache and plays", offline)

    def sideways():
        page.open(["--record", "/record.txt"])
        page.wait_tree(lambda t: has_class(t, "HomeScene"), "the home screen")
        phone(browser, PHONE[1], PHONE[0], landscape=True)
        browser.wait_for("!document.getElementById('upright').hidden", timeout=10,
                         what="the message to turn the phone")
        time.sleep(0.3)
        first = page.dump()["frame"]
        time.sleep(0.7)
        assert page.dump()["frame"] == first, "the game took steps while sideways"
        phone(browser, *PHONE)
        browser.wait_for("document.getElementById('upright').hidden", timeout=10,
                         what="the message to go")
        time.sleep(0.5)
        assert page.dump()["frame"] > first, "no steps once upright again"
        # The recording holds the time away, to replay it headless.
        record = browser.evaluate("Module.FS.readFile('/record.txt', {encoding: 'utf8'})")
        away = [line.split() for line in record.splitlines() if "ground" in line]
        assert [w[1] for w in away] == ["background", "foreground"], record
        assert away[0][0] == away[1][0], "away and back at different frames: %s" % away

    results.check("held sideways the page asks for upright and the game waits", sideways)

    def broken(label, name, change, sentence):
        """The site with `name` changed by `change(path)`, on an origin of its own (no
        service worker of the others), says `sentence`."""
        copy = os.path.join(work, "site-" + label)
        shutil.copytree(folder, copy)
        for twin in ("", ".gz", ".br"):
            if twin and os.path.exists(os.path.join(copy, name + twin)):
                os.remove(os.path.join(copy, name + twin))
        change(os.path.join(copy, name))
        server = StaticServer(copy)
        kept = len(browser.messages)
        try:
            browser.call("Page.navigate", url=server.url + "index.html")
            text = browser.wait_for(
                "(() => { const p = document.getElementById('problem');"
                " return p && !p.hidden && p.textContent; })()", timeout=30, what="the sentence")
            assert sentence in text, text
            assert browser.evaluate("document.getElementById('loading').hidden"), \
                "the loading bar is still up"
        finally:
            page.leave()
            server.close()
            # The failed download is on the console: that is the point of the check.
            del browser.messages[kept:]

    def truncate(path):
        with open(path, "r+b") as f:
            f.truncate(os.path.getsize(path) // 2)

    def corrupt(path):  # as long as it should be, but no WebAssembly
        with open(path, "r+b") as f:
            f.seek(4)
            f.write(b"\xff\xff\xff\xff")

    for what, name, change, sentence in (
            ("a missing .data", "tam-adventure.data", os.remove, "could not be downloaded"),
            ("a truncated .data", "tam-adventure.data", truncate, "arrived incomplete"),
            # The WebAssembly compiles as it comes in: one cut short must still say so, not
            # that the browser cannot run it.
            ("a truncated WebAssembly", "tam-adventure.wasm", truncate, "arrived incomplete"),
            ("a broken WebAssembly", "tam-adventure.wasm", corrupt,
             "could not start the game's WebAssembly")):
        results.check(what + " says so in a sentence",
                      lambda: broken(what.split()[1] + "-" + name, name, change, sentence))
    phone(browser, WIDTH, HEIGHT)


class Site:
    """The site's files as a static host serves them: the .br twin where there is one."""
    # What the home screen waits for; the levels' package comes after it.
    HOME = ("index.html", "page.js", "page.css", "tam-adventure.js", "tam-adventure.wasm",
            "tam-adventure.data", "tam-adventure.svg", "manifest.webmanifest")

    def __init__(self, folder):
        self.folder = folder

    def served(self, name):
        path = os.path.join(self.folder, name)
        return os.path.getsize(path + ".br" if os.path.exists(path + ".br") else path)

    def home_bytes(self):
        return sum(self.served(n) for n in self.HOME)

    def all_bytes(self):
        names = os.listdir(self.folder)
        return sum(self.served(n) for n in names if not n.endswith((".br", ".gz")))


def page_folder(page):
    return sys.argv[1]


if __name__ == "__main__":
    sys.exit(main())
