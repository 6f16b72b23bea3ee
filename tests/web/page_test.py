#!/usr/bin/env python3
"""The game's page in headless Chromium, driven through chromedriver's W3C HTTP API.

Serves build/web on 127.0.0.1, loads the page (software WebGL2 through SwiftShader, two cores),
waits for real frames, and checks what a player would see and do:
  - the privacy gate: a first start shows it, and a click on Accept lets the level run;
  - the picture: many colours, the joystick knob bright, the character and the island ground in
    the colours their meshes are drawn in, at the places the scene puts them;
  - the joystick: pressing and dragging the knob with a mouse pointer moves the character;
  - the saves: hiding the page pauses the game, which saves, and the data folder is stored in
    IndexedDB; after a reload the stored files are loaded back as they were, and the game logs
    no error reading them (a damaged record is logged at error level);
  - the autopilot: with autopilot=1 in the address the character walks with no input.
Prints the page's figures (page load to first frame, frame costs; frame intervals standing and
in autoplay) and ends with
"N passed, N failed". Usage: page_test.py [--build DIR] [--screenshot FILE]
(DELVON_WEB_CORES=LIST runs the browser on other cores than 0 and 1.)
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

SEED = 3  # its first level is played by day, so the island shows its own colours
CLOCK = "2026-06-01T10:00:00"
WIDTH, HEIGHT = 1280, 720


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Driver:
    """The few W3C WebDriver commands the test needs."""

    def __init__(self, port):
        self.base = f"http://127.0.0.1:{port}"
        self.session = None

    def call(self, method, path, body=None, timeout=60):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as response:
                return json.loads(response.read() or b"{}").get("value")
        except urllib.error.HTTPError as error:
            raise RuntimeError(f"{method} {path}: {error.read().decode(errors='replace')[:500]}") from None

    def start(self, profile):
        args = ["--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--use-gl=angle",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                f"--window-size={WIDTH},{HEIGHT}", f"--user-data-dir={profile}", "--hide-scrollbars",
                "--mute-audio", "--no-first-run", "--disable-background-timer-throttling",
                "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows"]
        caps = {"capabilities": {"alwaysMatch": {"browserName": "chrome", "goog:chromeOptions": {
            "binary": shutil.which("chromium") or "/usr/bin/chromium", "args": args}}}}
        self.session = self.call("POST", "/session", caps, timeout=120)["sessionId"]

    def s(self, path):
        return f"/session/{self.session}{path}"

    def go(self, url):
        self.call("POST", self.s("/url"), {"url": url}, timeout=120)

    def js(self, script, *args):
        return self.call("POST", self.s("/execute/sync"), {"script": script, "args": list(args)})

    def screenshot(self):
        return base64.b64decode(self.call("GET", self.s("/screenshot")))

    def actions(self, steps):
        self.call("POST", self.s("/actions"), {"actions": [{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "mouse"}, "actions": steps}]})
        self.call("DELETE", self.s("/actions"))

    def quit(self):
        if self.session:
            try:
                self.call("DELETE", self.s(""), timeout=30)
            except Exception:
                pass


def decode_png(data):
    """RGB rows from the top of an 8-bit RGB or RGBA PNG (what Chromium writes)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, chunks, width = 8, [], 0
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and color in (2, 6), (depth, color)
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + size
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, lambda x, y: tuple(rows[y][x * channels:x * channels + 3])


def looks_like_one_of(pixel, colors):
    """The same hue as one of the colours, whatever the light made of its brightness."""
    total = sum(pixel)
    if total <= 0:
        return False
    for c in colors:
        s = sum(c)
        if s > 0 and all(abs(p / total - v / s) < 0.06 for p, v in zip(pixel, c)):
            return True
    return False


def median(values):
    return statistics.median(values) if values else float("nan")


class Test:
    def __init__(self):
        self.passed, self.failed = 0, 0

    def check(self, name, ok, detail=""):
        print(f"{'ok  ' if ok else 'FAIL'} {name}" + (f": {detail}" if detail and not ok else ""), flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        return ok


def wait_for(driver, script, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = driver.js(script)
        if value:
            return value
        time.sleep(0.05)
    state = driver.js("return window.Module && Module.delvon ? JSON.stringify({state: Module.delvon.state,"
                      " frames: Module.delvon.frames}) : document.getElementById('status').textContent")
    raise RuntimeError(f"{what} did not happen in {seconds} s (page: {state})")


PROBE = "return JSON.parse(Module.UTF8ToString(Module._DelvonSceneProbe()));"
FRAMES = "return window.Module && Module.delvon && Module.delvon.frames >= arguments[0] || false;"
DATA_FILES = """
var out = {};
FS.readdir('/data').forEach(function(name) {
  var path = '/data/' + name;
  if (FS.isFile(FS.stat(path).mode)) out[name] = FS.readFile(path, {encoding: 'utf8'});
});
return out;"""


def count_cores(cores):
    """How many processors a taskset list such as "0,1" or "0-3,6" names."""
    count = 0
    for part in cores.split(","):
        first, _, last = part.partition("-")
        count += int(last or first) - int(first) + 1
    return count


def as_a_machine_of(cores, command, folder):
    """The command pinned to `cores`, and told it has only those: on a big machine pinning alone
    leaves the browser sizing its thread pools (the software GPU's workers among them) by every
    processor, as no machine of that size would. Where a mount namespace can be made (as root),
    the processor count the C library reads is that of `cores` (from a file written in
    `folder`). Returns the command and a note for the figures line."""
    pinned = ["taskset", "-c", cores] + command
    online = os.path.join(folder, "cpu-online")
    with open(online, "w") as f:
        f.write(f"0-{count_cores(cores) - 1}\n")
    told = ["unshare", "-m", "sh", "-c", 'mount --bind "$0" /sys/devices/system/cpu/online && exec "$@"', online]
    try:
        if subprocess.run(told + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            return told + pinned, f" (the browser sees {count_cores(cores)} processors)"
    except OSError:
        pass
    return pinned, " (the browser sees every processor)"


def main():
    parser = argparse.ArgumentParser()
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--build", default=os.path.join(root, "build", "web"))
    parser.add_argument("--screenshot", default=os.path.join(root, "build", "web-test", "page.png"))
    options = parser.parse_args()
    for name in ("index.html", "delvon.js", "delvon.wasm", "delvon.data"):
        if not os.path.isfile(os.path.join(options.build, name)):
            print(f"page_test: {options.build}/{name} is missing: run ./scripts/web first", file=sys.stderr)
            return 2

    test = Test()
    server = serve(options.build)
    profile = tempfile.mkdtemp(prefix="delvon-page-")
    port = free_port()
    # Two cores, as the smallest machine has.
    cores = os.environ.get("DELVON_WEB_CORES") or "0,1" if os.cpu_count() and os.cpu_count() > 2 else f"0-{max((os.cpu_count() or 1) - 1, 0)}"
    command, seen = as_a_machine_of(cores, [shutil.which("chromedriver") or "/usr/bin/chromedriver", f"--port={port}"], profile)
    chromedriver = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    driver = Driver(port)
    try:
        for _ in range(200):
            try:
                if driver.call("GET", "/status", timeout=2).get("ready"):
                    break
            except Exception:
                time.sleep(0.05)
        driver.start(profile)
        # The page, not the whole window, is 1280x720: grow the window by its frame.
        inner = driver.js("return [innerWidth, innerHeight];")
        driver.call("POST", driver.s("/window/rect"), {"width": 2 * WIDTH - inner[0], "height": 2 * HEIGHT - inner[1]})
        url = f"http://127.0.0.1:{server.server_address[1]}/index.html?seed={SEED}&clock={CLOCK}"
        driver.go(url)
        wait_for(driver, "return " + FRAMES.split("return ", 1)[1].replace("arguments[0]", "1"), 60, "the first frame")
        first_frame = driver.js("return Module.delvon.firstFrameAt;")
        # A first start asks for consent first, as a player meets it: click Accept.
        gate = driver.js(PROBE).get("consentAccept")
        if test.check("a first start shows the privacy gate", gate is not None):
            gx, gy = int(gate[0]), HEIGHT - 1 - int(gate[1])
            driver.actions([{"type": "pointerMove", "x": gx, "y": gy, "duration": 0}, {"type": "pointerDown", "button": 0},
                            {"type": "pause", "duration": 100}, {"type": "pointerUp", "button": 0}])
            wait_for(driver, "return !" + PROBE[len("return "):-1] + ".consentAccept;", 20,
                     "the gate to close")
        wait_for(driver, FRAMES.replace("arguments[0]", "180"), 120, "180 frames")
        size = driver.js("return [innerWidth, innerHeight, devicePixelRatio];")
        probe = driver.js(PROBE)
        errors = [line for line in driver.js("return Module.log;") if line.startswith("error")]
        test.check("the game logs no error", not errors, json.dumps(errors))
        png = driver.screenshot()
        os.makedirs(os.path.dirname(options.screenshot), exist_ok=True)
        with open(options.screenshot, "wb") as f:
            f.write(png)
        width, height, at = decode_png(png)

        # The picture.
        test.check("the page is the window's size", [width, height] == [WIDTH, HEIGHT] and size[:2] == [WIDTH, HEIGHT],
                   f"screenshot {width}x{height}, page {size}")
        test.check("the level is played by day", probe.get("night") is False, json.dumps(probe.get("night")))
        colours = {(r >> 3, g >> 3, b >> 3) for y in range(0, height, 8) for x in range(0, width, 8)
                   for r, g, b in [at(x, y)]}
        test.check("the picture is not blank", len(colours) > 8, f"{len(colours)} colours")

        def at_screen(point):  # the engine's screen runs from the bottom left
            x, y = int(point[0]), height - 1 - int(point[1])
            return at(min(max(x, 0), width - 1), min(max(y, 0), height - 1))

        knob = probe.get("knob")
        if test.check("the scene has a joystick knob", knob is not None, json.dumps(probe)):
            test.check("the knob is drawn bright", sum(at_screen(knob)) > 600 and
                       sum(at_screen(knob)) > sum(at(5, 5)) + 60, f"{at_screen(knob)} against {at(5, 5)}")
        character = probe.get("character")
        if test.check("the character is on screen", character is not None, json.dumps(probe)):
            test.check("the character is where the scene stands it",
                       looks_like_one_of(at_screen(character), probe["characterColors"]),
                       f"at {character}: {at_screen(character)}")
        land = probe.get("land")
        if test.check("open island ground is on screen", land is not None, json.dumps(probe)):
            test.check("the island is drawn in its own colours", looks_like_one_of(at_screen(land), probe["landColors"]),
                       f"at {land}: {at_screen(land)}")

        # Frame costs of the level standing still (before the finger moves it).
        figures = driver.js("return {tick: Module.delvon.tickMs.slice(-120), interval: Module.delvon.intervalMs.slice(-120)};")

        # The joystick: press on the knob, drag to the right and hold, let go.
        if knob is not None and probe.get("player"):
            before = probe["player"]
            x, y = int(knob[0]), height - 1 - int(knob[1])
            steps = [{"type": "pointerMove", "x": x, "y": y, "duration": 0}, {"type": "pointerDown", "button": 0}]
            for i in range(1, 11):
                steps.append({"type": "pointerMove", "x": x + 12 * i, "y": y - 6 * i, "duration": 30})
            steps += [{"type": "pause", "duration": 1500}, {"type": "pointerUp", "button": 0}]
            driver.actions(steps)
            after = driver.js(PROBE)["player"]
            moved = ((after[0] - before[0]) ** 2 + (after[2] - before[2]) ** 2) ** 0.5
            test.check("dragging the joystick moves the character", moved > 1.0,
                       f"from {before} to {after} ({moved:.2f})")

        # The saves: the page hidden pauses the game, which saves; the folder is stored.
        stores = driver.js("return Module.delvon.stores;")
        driver.js("""
            Object.defineProperty(document, 'hidden', {value: true, configurable: true});
            Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
            document.dispatchEvent(new Event('visibilitychange'));""")
        wait_for(driver, f"return Module.delvon.stores > {stores} && !Module.delvon.storing() &&"
                         " Module.delvon.storeErrors === 0;", 20, "storing the saved data")
        saved = driver.js(DATA_FILES)
        test.check("the pause saved records into the data folder", len(saved) > 0, json.dumps(list(saved)))
        driver.call("POST", driver.s("/refresh"), {}, timeout=120)
        wait_for(driver, FRAMES.replace("arguments[0]", "30"), 60, "30 frames after the reload")
        errors = [line for line in driver.js("return Module.log;") if line.startswith("error")]
        test.check("the game logs no error after the reload (no damaged record)", not errors, json.dumps(errors))
        loaded = driver.js("return Module.delvon.loaded;")
        missing = [name for name in saved if loaded.get(name) != saved[name]]
        test.check("a reload reads back every record saved before it", saved and not missing,
                   f"not read back as written: {missing}")

        # The autopilot of the address (autopilot=1) plays with no input from the page: the
        # character walks off to a spot, and the frame costs are those of a level in play.
        driver.go(url + "&autopilot=1")
        wait_for(driver, FRAMES.replace("arguments[0]", "30"), 60, "30 frames with the autopilot")
        start = driver.js(PROBE).get("player")
        walked = 0.0
        # The level's first spot lies beside the start: the character digs it before it walks
        # on to the next (about ten seconds in).
        until = time.monotonic() + 30
        while start and walked <= 1.0 and time.monotonic() < until:
            time.sleep(0.25)
            end = driver.js(PROBE).get("player") or start
            walked = ((end[0] - start[0]) ** 2 + (end[2] - start[2]) ** 2) ** 0.5
        test.check("the autopilot walks the character", walked > 1.0, f"from {start} ({walked:.2f} in 30 s)")
        wait_for(driver, FRAMES.replace("arguments[0]", "240"), 120, "240 frames with the autopilot")
        playing = driver.js("return Module.delvon.intervalMs.slice(-120);")

        ticks, intervals = figures["tick"], figures["interval"]
        print(f"figures: page load to first frame {first_frame:.0f} ms; frame cost median {median(ticks):.2f} ms"
              f" (90th percentile {sorted(ticks)[int(len(ticks) * 0.9)] if ticks else float('nan'):.2f} ms);"
              f" frame interval median {median(intervals):.2f} ms standing, {median(playing):.2f} ms in autoplay;"
              f" {width}x{height}, cores {cores}{seen}", flush=True)
        print(f"screenshot: {options.screenshot}")
    except Exception as error:  # a page that never got going fails the run with its reason
        test.check("the page runs", False, str(error))
    finally:
        driver.quit()
        chromedriver.terminate()
        try:
            chromedriver.wait(10)
        except subprocess.TimeoutExpired:
            chromedriver.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print(f"{test.passed} passed, {test.failed} failed")
    return 0 if test.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
