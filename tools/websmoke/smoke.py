#!/usr/bin/env python3
"""Smoke test of the browser build in headless Chromium, over its debugging protocol.

Serves build-web/ on 127.0.0.1 only, opens the page, and checks: the first frame arrives, the
privacy notice shows, a touch on START reaches the main menu (a phone's screen: sideways, at
three device pixels a CSS pixel), a tap path reaches the open world, no
exception or error line reaches the console, and a save survives a reload (the reloaded page
skips the notice). Keeps a screenshot.   tools/websmoke/smoke.py BUILD_DIR SCREENSHOT.png
The busy world's frame time in the browser:  tools/websmoke/smoke.py BUILD_DIR --bench
"""
import base64
import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

# Taps by button name through the game's input script; the watches report where the game is.
# START is touched for real (a touch event on the canvas), the rest by the script.
TAP_PATH = [
    {"t": 8, "tap": "playBtn"},
    {"t": 10, "tap": "OpenWorldButton"},
]
# A phone held sideways: its CSS size, pixel ratio and touch screen; START's place on it.
PHONE = {"width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True}
START_AT = (422, 330)
WATCHES = "Object:privacyPanal.active,Scene.index"


class Browser:
    """Chromium with --remote-debugging-pipe: NUL-separated JSON on fds 3 (in) and 4 (out)."""

    def __init__(self, profile):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        args = ["chromium", "--headless=new", "--remote-debugging-pipe", "--no-sandbox",
                "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--ignore-gpu-blocklist", "--autoplay-policy=no-user-gesture-required",
                "--window-size=1280,720", f"--user-data-dir={profile}", "--no-first-run",
                "about:blank"]

        def fds():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.proc = subprocess.Popen(args, preexec_fn=fds, pass_fds=(), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, close_fds=False)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.next_id = 0
        self.buffer = b""
        self.events = []
        self.session = None

    def send(self, method, params=None, session=True):
        self.next_id += 1
        msg = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            msg["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(msg).encode() + b"\0")
        while True:
            reply = self.read()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self.events.append(reply)

    def read(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                raise RuntimeError("chromium closed its pipe")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(line)

    def evaluate(self, expression):
        r = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        return r.get("result", {}).get("value")

    def close(self):
        self.proc.kill()
        self.proc.wait()


def serve(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def console_lines(events):
    """(level, text) of every console call, log entry and uncaught exception."""
    out = []
    for e in events:
        m, p = e.get("method"), e.get("params", {})
        if m == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in p["args"])
            out.append((p["type"], text))
        elif m == "Runtime.exceptionThrown":
            d = p["exceptionDetails"]
            out.append(("exception", d.get("exception", {}).get("description", d.get("text"))))
        elif m == "Log.entryAdded":
            out.append((p["entry"]["level"], p["entry"]["text"]))
    return out


def watches(lines):
    """The game's watch records (printed as JSON lines when it has no trace file)."""
    for level, text in lines:
        if level == "log" and text.startswith("{") and '"watch"' in text:
            try:
                yield json.loads(text)
            except ValueError:
                pass


def wait_for(browser, what, seconds, test):
    end = time.time() + seconds
    while time.time() < end:
        browser.send("Runtime.evaluate", {"expression": "1"})  # pumps the event queue
        if test():
            return True
        time.sleep(0.25)
    raise AssertionError(f"timed out waiting for {what}")


def page_url(server, script=None, args=""):
    query = {"args": args}
    if script:
        query["input"] = "\n".join(json.dumps(line) for line in script)
    return f"http://127.0.0.1:{server.server_address[1]}/index.html?" + urllib.parse.urlencode(query)


def open_browser(profile):
    b = Browser(profile)
    target = b.send("Target.createTarget", {"url": "about:blank"}, session=False)
    b.session = b.send("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True},
                       session=False)["sessionId"]
    for domain in ("Runtime", "Log", "Page"):
        b.send(domain + ".enable")
    b.send("Emulation.setDeviceMetricsOverride", PHONE)
    b.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return b


def smoke(b, server, shot, failures):
    watch_args = f"--watch {WATCHES} --watch-every 0.5"
    b.send("Page.navigate", {"url": page_url(server, TAP_PATH, watch_args)})
    lines = lambda: console_lines(b.events)
    seen = lambda key, value: any(w.get("values", w).get(key) == value for w in watches(lines()))
    wait_for(b, "the first frame", 30, lambda: b.evaluate("window.fcFirstFrameMs"))
    first_ms = b.evaluate("window.fcFirstFrameMs")
    wait_for(b, "the privacy notice", 20, lambda: seen("Object:privacyPanal.active", True))
    time.sleep(1)
    for kind, points in (("touchStart", [{"x": START_AT[0], "y": START_AT[1]}]), ("touchEnd", [])):
        b.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
    wait_for(b, "the main menu", 30, lambda: seen("Scene.index", 1))
    wait_for(b, "the open world", 60, lambda: seen("Scene.index", 2))
    time.sleep(4)
    png = b.send("Page.captureScreenshot", {"format": "png"})["data"]
    with open(shot, "wb") as f:
        f.write(base64.b64decode(png))
    wait_for(b, "a save in IndexedDB", 20, lambda: (b.evaluate("window.fcSaved") or 0) > 0)
    failures += [f"console {lvl}: {t}" for lvl, t in lines()
                 if lvl in ("error", "exception", "assert") or "] error:" in t]
    # The reloaded page, with no taps, finds the save: no privacy notice, straight to the menu.
    b.events.clear()
    b.send("Page.navigate", {"url": page_url(server, None, watch_args)})
    wait_for(b, "the main menu after the reload", 30, lambda: seen("Scene.index", 1))
    if seen("Object:privacyPanal.active", True):
        failures.append("the privacy notice showed again: the save did not survive the reload")
    print(f"websmoke: first frame {first_ms:.0f} ms after navigation; screenshot {shot}")


# The busy world's frames, headless in the page: the open world with the hero walking, for two
# lengths; the difference over its frames is logic + physics per frame without the start-up.
BENCH_WALK = [{"t": 6, "axis": "MoveVertical", "value": 1}]
BENCH_WATCH = "Object:IceHeroPlayer.position"


def bench(b, server, lengths=(10, 40)):
    ms = []
    for seconds in (1,) + lengths:  # the first run writes the navigation mesh's cache
        b.events.clear()
        b.send("Page.navigate", {"url": page_url(
            server, BENCH_WALK, f"--headless --mode free --seconds {seconds} --watch {BENCH_WATCH} "
            f"--watch-every {seconds}")})
        wait_for(b, "the headless run", 300, lambda: b.evaluate("window.fcMainDoneMs"))
        ms.append(b.evaluate("window.fcMainDoneMs - window.fcMainStartMs"))
    ms = ms[1:]
    per_frame = (ms[1] - ms[0]) / ((lengths[1] - lengths[0]) * 60)
    last = list(watches(console_lines(b.events)))[-1:]  # where the hero walked: same as native
    print(f"websmoke: busy world {per_frame:.3f} ms a frame in the browser "
          f"({lengths[0]} s run {ms[0]:.0f} ms, {lengths[1]} s run {ms[1]:.0f} ms); {last}")


def main():
    if len(sys.argv) < 3:
        print("usage: smoke.py BUILD_DIR SCREENSHOT.png | smoke.py BUILD_DIR --bench")
        return 2
    folder, shot = sys.argv[1], sys.argv[2]
    server = serve(folder)
    failures = []
    with tempfile.TemporaryDirectory() as profile:
        b = open_browser(profile)
        try:
            if shot == "--bench":
                bench(b, server)
            else:
                smoke(b, server, shot, failures)
        except (AssertionError, RuntimeError) as e:
            failures.append(str(e))
            for lvl, t in [x for x in console_lines(b.events) if '"watch"' not in x[1]][-40:]:
                print(f"  console {lvl}: {t[:300]}")
        finally:
            b.close()
            server.shutdown()
    for f in failures:
        print("websmoke: FAIL " + f)
    print(f"websmoke: {0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
