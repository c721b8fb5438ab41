"""Plays petrun in a real window on a virtual X display with synthetic mouse events (XTEST).

The mouse follows a plan made by the game itself: a headless run of level 1 with the win bot at the
window's size records its touches (steering drags, attack taps, the next-level tap), and here they
are played back as mouse events in real time, timed from the first press on the steering pad. Then
level 2 is played from the keyboard with xdotool's key events (arrows and A/D, Space at the boss, Enter
on the result screen), the level list and the settings panel are opened from the HUD's top bar (the
settings closed with Escape), and Escape quits. The
game's own F12 screenshots of each step are kept as <out>/game_<step>.png.

Run through scripts/window-play, which installs Xvfb and builds the game.
"""
import ctypes
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

W, H = 540, 960
SPLASH_AFTER = 1.0  # seconds from the window's opening: the splash's first picture
# Top-bar buttons of the HUD and the way back from the level list and the settings panel, as
# fractions of the screen from the top-left (the HUD and screen templates place them there).
LEVEL_LIST_BUTTON = (0.102, 0.057)
SETTINGS_BUTTON = (0.898, 0.057)
LEVEL_LIST_BACK = (0.5, 0.843)
RESULT_RETRY = (0.35, 0.708)
TRIES = 5


class XTest:
    """The few Xlib and XTEST calls a mouse and a keyboard need."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = None
        for _ in range(100):
            self.dpy = self.x11.XOpenDisplay(display.encode())
            if self.dpy:
                break
            time.sleep(0.1)
        if not self.dpy:
            sys.exit("window-play: cannot open the display " + display)

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.dpy, -1, int(x), int(y), 0)
        self.x11.XFlush(self.dpy)

    def button(self, down):
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1 if down else 0, 0)
        self.x11.XFlush(self.dpy)

    def tap(self, x, y):
        self.move(x, y)
        self.button(True)
        time.sleep(0.06)
        self.button(False)

    def key(self, name):
        code = self.x11.XKeysymToKeycode(self.dpy, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.x11.XFlush(self.dpy)
        time.sleep(0.05)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        self.x11.XFlush(self.dpy)


def plan_level_one(petrun, work):
    """The win bot's touches on level 1 at the window's size: [(seconds from the first press, type, x, y)]."""
    record = os.path.join(work, "plan.json")
    subprocess.run([petrun, "--headless", "--bot", "win", "--level", "1", "--screen", f"{W}x{H}", "--record", record,
                    "--data-dir", os.path.join(work, "plan-data")], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    with open(record) as f:
        events = [e for e in json.load(f)["events"] if e["type"] in ("down", "move", "up")]
    first = events[0]["frame"]
    # Screen pixels count from the bottom-left, the X screen's from the top-left.
    return [((e["frame"] - first) / 60.0, e["type"], e["x"], H - e["y"]) for e in events]


def main():
    petrun = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="window-play-")
    display = ":%d" % (90 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{W}x{H}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = None
    try:
        plan = plan_level_one(petrun, work)
        x = XTest(display)
        shots = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "Screenshots")
        os.makedirs(shots, exist_ok=True)

        def shot(name):
            before = set(os.listdir(shots))
            x.key("F12")
            for _ in range(100):
                new = [f for f in set(os.listdir(shots)) - before if f.startswith("screenshot")]
                if new:
                    time.sleep(0.3)
                    shutil.move(os.path.join(shots, new[0]), os.path.join(out, f"game_{name}.png"))
                    print(f"window-play: {out}/game_{name}.png", flush=True)
                    return
                time.sleep(0.05)
            print(f"window-play: no picture of {name}", file=sys.stderr)

        log = open(os.path.join(work, "petrun.log"), "w")
        env = dict(os.environ, DISPLAY=display)
        game = subprocess.Popen([petrun, "--data-dir", os.path.join(work, "data")], stdout=log, stderr=log, env=env)
        subprocess.run(["xdotool", "search", "--sync", "--name", "Pet Run"], env=env, check=True,
                       stdout=subprocess.DEVNULL, timeout=60)
        time.sleep(SPLASH_AFTER)
        shot("splash")
        time.sleep(5.0 - SPLASH_AFTER)  # the splash pictures, then the level behind its loading cover

        # Level 1: the plan's touches in real time, with pictures mid-run and at the boss. A hand
        # that follows a plan without looking may stray from it: a lost level is retried.
        analytics = os.path.join(work, "data", "analytics.jsonl")

        def level_ends():
            if not os.path.exists(analytics):
                return []
            with open(analytics) as f:
                return [e for e in map(json.loads, f) if e.get("event") == "level_end"]

        fights = [t for t, _, px, py in plan if py > H * 0.78]  # taps on the attack button, low on the screen
        next_tap = plan[-2]  # the down of the last tap: the result screen's next-level button
        for attempt in range(1, TRIES + 1):
            ends = len(level_ends())
            start = time.monotonic()
            pending = {"hud": 8.0, "boss": fights[0] + 1.2 if fights else None}
            for t, kind, px, py in plan[:-2]:
                while time.monotonic() - start < t:
                    for name, at in list(pending.items()):
                        if at is not None and time.monotonic() - start > at and len(level_ends()) == ends:
                            shot(f"{name}_try" if attempt > 1 else name)
                            del pending[name]
                    time.sleep(0.002)
                if len(level_ends()) > ends:
                    break
                x.move(px, py)
                if kind == "down":
                    x.button(True)
                elif kind == "up":
                    x.button(False)
            x.button(False)
            while len(level_ends()) == ends and time.monotonic() - start < 120:
                time.sleep(0.05)
            won = level_ends()[-1].get("win", False) if len(level_ends()) > ends else False
            print(f"window-play: level 1, try {attempt}: {'won' if won else 'lost'}", flush=True)
            time.sleep(2.0)  # the result screen comes up
            if won:
                break
            if attempt == TRIES:
                sys.exit("window-play: level 1 was not won")
            x.tap(RESULT_RETRY[0] * W, RESULT_RETRY[1] * H)
            time.sleep(3.0)  # the level again, behind its loading cover
        for name in ("hud", "boss"):
            tried = os.path.join(out, f"game_{name}_try.png")
            if os.path.exists(tried):
                os.replace(tried, os.path.join(out, f"game_{name}.png"))
        shot("result")
        x.tap(next_tap[2], next_tap[3])
        time.sleep(4.0)  # the next level behind its loading cover

        # Level 2 from the keyboard (xdotool's key events): weaving with the arrows and A/D, then
        # Space taps at the boss until the level ends; Enter on its result screen.
        def keys(*args):
            subprocess.run(["xdotool", *args], env=env, check=True)

        ends = len(level_ends())
        start = time.monotonic()
        pictured = False
        for i in range(400):
            if len(level_ends()) > ends:
                break
            held = ("Right", "a", "Left", "d")[i % 4]
            keys("keydown", held)
            time.sleep(0.35)
            keys("keyup", held)
            if not pictured and time.monotonic() - start > 6.0:
                shot("keys")
                pictured = True
            for _ in range(3):
                keys("key", "--delay", "60", "space")
        won = level_ends()[-1].get("win", False) if len(level_ends()) > ends else None
        print(f"window-play: level 2 by keys: {'no result' if won is None else 'won' if won else 'lost'}", flush=True)
        time.sleep(2.0)
        shot("keys_result")
        keys("key", "Return")
        time.sleep(4.0)

        for button, name, back in ((LEVEL_LIST_BUTTON, "levellist", LEVEL_LIST_BACK),
                                   (SETTINGS_BUTTON, "settings", None)):
            x.tap(button[0] * W, button[1] * H)
            time.sleep(1.5)
            shot(name)
            if back:
                x.tap(back[0] * W, back[1] * H)
            else:
                x.key("Escape")  # closes the panel; the game stays
            time.sleep(1.5)
        if game.poll() is not None:
            sys.exit("window-play: Escape on the settings panel quit the game")
        x.key("Escape")
        game.wait(timeout=10)
        print("window-play: the game quit on Escape with status", game.returncode, flush=True)
    finally:
        if game and game.poll() is None:
            game.kill()
        xvfb.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
