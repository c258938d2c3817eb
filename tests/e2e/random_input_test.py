#!/usr/bin/env python3
"""Random real X input against the built program, under an X server and window manager of its
own, starting where nothing owns CLIPBOARD or PRIMARY.

The events come from a generator with a given start, so a run can be replayed from its start:
key chords (pastes with Ctrl+V, Shift+Insert and Ctrl+Shift+Insert, copy, cut, undo, redo, moves,
deletes), typed text and whole record lines, left, double, middle and right clicks, and drags
with the left and right buttons, on both windows (the left one also from either window into the
other); the error box, whenever it is up, takes a few of the same
pastes and clicks and is then answered with Return. The events go out in small batches, one
xdotool command each, and after every batch the program must still run and both windows must
answer a _NET_WM_PING within a bound. The context menus of the memo and the month box are opened
with the right button, moved through with the arrow keys and the mouse, and closed by choosing an
item or with Escape. Between batches CLIPBOARD and PRIMARY are now and then dropped again, so
that pastes keep meeting a clipboard that offers nothing, or offered texts of 0, 1, 50, 5,000 or
200,000 record lines, so that pastes long enough to go in behind the progress dialog come from
every way of pasting, the menus' Paste among them, and keys and clicks meet the dialog. At the
end the memo is replaced by three records, and month 2 must draw three bars in the ratio
70:50:20.

Usage: random_input_test.py [--start N] [--events N] [--batch N] [--answer-within S]
                            [--failure-screenshot PNG] PROGRAM

Needs python-xlib (Debian's python3-xlib).
"""
import argparse
import os
import random
import subprocess
import sys
import time

from xclient import XClient
from xsession import MEMO, PATIENCE, Display, assert_in_ratio, chart_bars, run_month, wait_for

BOX_TITLE = "오류"
PROGRESS_TITLE = "붙여넣기"

# Client-area rectangles (left, top, width, height) that clicks aim at, beside anywhere at all;
# the run button less often than the rest, or an error box would come up at every turn.
MONTH_BOX, RUN_BUTTON, CHART = (16, 8, 120, 20), (144, 8, 75, 25), (16, 102, 537, 250)
MAIN_TARGETS = (MEMO,)
SUB_TARGETS = (MONTH_BOX, MONTH_BOX, MONTH_BOX, RUN_BUTTON, CHART, CHART, CHART)

# Mostly what records are made of, so that clicks find records now and then.
TYPED = "0123456789012345678901234567890123456789||||....  +-$xXabc"
CHORDS = ("Return", "BackSpace", "Delete", "Left", "Right", "Up", "Down", "Home", "End",
          "Prior", "Next", "Tab", "shift+Tab", "shift+Left", "shift+End", "ctrl+shift+Right",
          "ctrl+Home", "space", "Insert", "Escape", "Menu", "shift+Return", "ctrl+z", "ctrl+y",
          "ctrl+shift+z", "ctrl+c", "ctrl+Insert", "ctrl+v", "shift+Insert", "ctrl+shift+Insert",
          "ctrl+x", "shift+Delete")
# Keep the memo from growing without bound: select-all copies and cuts only now and then.
RARE_CHORDS = ("ctrl+a", "ctrl+a Delete")
# Lines of an offered text. A long offer is withdrawn after a few batches, and now and then the
# memo is emptied: each paste of one adds 3.4 MB to the memo.
OFFER_LINES = (0, 1, 1, 50, 50, 50, 5000, 5000, 200_000, 200_000)
LONG_OFFER = 200_000
LONG_OFFER_BATCHES = 3
MENU_MOVES = (("key", "Down"), ("key", "Down"), ("key", "Up"), ("key", "End"), ("key", "Home"),
              ("mouse", None))
MENU_ENDS = ("Return", "Escape", "p", "p")  # choose, leave, or Paste by its mnemonic
BOX_INPUT = (("key", "ctrl+v"), ("key", "shift+Insert"), ("key", "ctrl+shift+Insert"),
             ("key", "ctrl+c"), ("click", "2"), ("click", "3"), ("click", "1"))


def record_lines(count):
    return "".join("%03d..|06|%02d|%02d| \n" % (i % 1000, 3 + i % 10, i % 100)
                   for i in range(count))


class Generator:
    """The reproducible choices of one run; each event is a list of xdotool arguments."""

    def __init__(self, start, windows):
        self.random = random.Random(start)
        self.windows = windows  # {window id: (client width, client height, targets)}

    def point(self, window):
        width, height, targets = self.windows[window]
        if self.random.random() < 0.75:
            left, top, w, h = self.random.choice(targets)
        else:
            left, top, w, h = 0, 0, width, height
        return (str(left + self.random.randrange(w)), str(top + self.random.randrange(h)))

    def offer(self):
        """Lines of the text to offer next, or None to leave the selections without owners."""
        if self.random.random() < 0.5:
            return None
        return self.random.choice(OFFER_LINES)

    def menu(self, window):
        """A context menu opened with the right button, moved through, then an item chosen or
        the menu left with Escape."""
        events = ["mousemove", "--window", window, *self.point(window), "click", "3",
                  "sleep", "0.15"]
        for _ in range(self.random.randint(0, 4)):
            kind, what = self.random.choice(MENU_MOVES)
            if kind == "key":
                events += ["key", "--delay", "1", what]
            else:
                events += ["mousemove_relative", "--", str(self.random.randint(-40, 80)),
                           str(self.random.randint(-20, 120))]
        return events + ["key", "--delay", "1", self.random.choice(MENU_ENDS)]

    def event(self):
        r = self.random.random()
        window = self.random.choice(list(self.windows))
        if r < 0.05:
            return self.menu(window)
        if r < 0.30:
            text = "".join(self.random.choice(TYPED) for _ in range(self.random.randint(1, 6)))
            return ["type", "--delay", "1", "--args", "1", "--", text]
        if r < 0.35:
            line = "%03d..|06|%02d|%02d| " % (self.random.randrange(1000),
                                               self.random.randint(1, 12),
                                               self.random.randrange(100))
            return ["type", "--delay", "1", "--args", "1", "--", line, "key", "Return"]
        if r < 0.60:
            chord = self.random.choice(CHORDS)
            if self.random.random() < 0.02:
                chord = self.random.choice(RARE_CHORDS)
            return ["key", "--delay", "1", *chord.split()]
        if r < 0.88:
            button = self.random.choice(("1", "1", "1", "2", "2", "3"))
            # A double click's two clicks come well within the double-click interval.
            repeat = "2" if button == "1" and self.random.random() < 0.2 else "1"
            return ["mousemove", "--window", window, *self.point(window),
                    "click", "--repeat", repeat, "--delay", "30" if repeat == "2" else "1", button]
        # A drag with the left button ends in either window: from the memo onto the month box,
        # from the box into the memo, or within one.
        button = self.random.choice(("1", "1", "3"))
        target = window
        if button == "1":
            target = self.random.choice(list(self.windows))
        return ["mousemove", "--window", window, *self.point(window), "mousedown", button,
                "mousemove", "--window", target, *self.point(target), "mouseup", button]

    def box_events(self, box, width, height):
        events = []
        for _ in range(self.random.randint(1, 3)):
            kind, what = self.random.choice(BOX_INPUT)
            if kind == "click":
                events += ["mousemove", "--window", box, str(self.random.randrange(width)),
                           str(self.random.randrange(height // 2)), "click", "--delay", "1", what]
            else:
                events += ["key", "--delay", "1", what]
        return events


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--start", type=int, default=None, help="replay this start")
    parser.add_argument("--events", type=int, default=20000)
    parser.add_argument("--batch", type=int, default=8, help="events per xdotool command")
    # A bound that tells a program that hangs from one that is slow: its event loop answers
    # within a fraction of a second even beside a long paste; a loaded machine takes seconds.
    parser.add_argument("--answer-within", type=float, default=PATIENCE, metavar="SECONDS",
                        help="bound on a ping's answer after each batch")
    parser.add_argument("--failure-screenshot", metavar="PNG",
                        help="where to keep the screen as it was when the run failed")
    parser.add_argument("program")
    args = parser.parse_args()
    start = args.start if args.start is not None else int.from_bytes(os.urandom(4), "little")
    replay = (f"{os.path.basename(sys.argv[0])} --start {start} --events {args.events} "
              f"--batch {args.batch} {args.program}")
    print(f"random X input: start {start}, {args.events} events (replay: {replay})", flush=True)

    display = Display()
    app = client = None
    try:
        app = subprocess.Popen([os.path.abspath(args.program)], env=display.env,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        main_window = display.find_window("FrmMain")
        sub_window = display.find_window("FrmSub")
        client = XClient(display.env["DISPLAY"])
        client.drop_selections()
        windows = {main_window: (*display.client_size(main_window), MAIN_TARGETS),
                   sub_window: (*display.client_size(sub_window), SUB_TARGETS)}
        generator = Generator(start, windows)
        started = time.monotonic()
        counts = {"batches": 0, "boxes": 0, "refocused": 0, "drops": 0, "offers": 0,
                  "slowest answer": 0.0}

        def answers(after):
            for window in (main_window, sub_window):
                took = client.ping(window, args.answer_within)
                code = app.poll()
                assert code is None, f"the program ended (exit code {code}) after {after}"
                assert took is not None, \
                    f"no answer within {args.answer_within} s after {after}"
                counts["slowest answer"] = max(counts["slowest answer"], took)

        def settled(after):
            """The input so far handled, and every long edit it started ended: the dialog of
            each, shown while the input was handled, gone from the whole window tree. Input
            that came during a long edit is handled once it ends, and may start the next one:
            only input handled with no dialog left is the end of it."""
            while True:
                for window in (main_window, sub_window):
                    assert client.handled(window, args.answer_within), \
                        f"no answer within {args.answer_within} s after {after}"
                if not client.windows_named(PROGRESS_TITLE):
                    break
                wait_for(f"a long edit to end after {after}",
                         lambda: not client.windows_named(PROGRESS_TITLE),
                         timeout=10 * PATIENCE, interval=0.05)
            answers(after)

        def answer_boxes(after):
            for box in client.windows_titled(BOX_TITLE):
                counts["boxes"] += 1
                on_box = generator.box_events(box, *display.client_size(box))
                display.x("xdotool", *on_box, check=False)
                answers(f"pastes and clicks on an error box, {after}")
                for attempt in range(3):
                    # A long paste into the memo, which the box does not block, may have started
                    # beside it: its dialog holds every window's input, the box's too, until
                    # the paste is in.
                    settled(f"the input on an error box, {after}")
                    if attempt == 1:
                        # Qt can miss the box taking the focus when it comes up amid fast
                        # input, and then hands the keys to the window the box blocks; moving
                        # the focus away and back tells it. Counted, not failed: a click on the
                        # box's button still works then, and the program keeps answering.
                        counts["refocused"] += 1
                        display.x("xdotool", "windowactivate", "--sync", main_window,
                                  check=False)
                    display.x("xdotool", "windowactivate", "--sync", box, check=False)
                    wait_for("the error box to take the keyboard focus", lambda: display.x(
                        "xdotool", "getwindowfocus", check=False).strip() == box)
                    display.x("xdotool", "key", "--delay", "1", "Return")
                    # Once the program has handled the Return, a box that is still up did not
                    # get it: only then is it pressed again.
                    settled(f"Return on an error box, {after}")
                    if not client.mapped(box):
                        break
                else:
                    active = display.x("xdotool", "getactivewindow", "getwindowname", check=False)
                    raise AssertionError(f"an error box did not close with Return, {after} "
                                         f"(the active window: {active.strip()!r}, "
                                         f"on the box: {on_box})")

        done = 0
        long_offer = 0  # batches left before a long offer is withdrawn
        while done < args.events:
            batch = [generator.event() for _ in range(min(args.batch, args.events - done))]
            where = f"events {done + 1}-{done + len(batch)}"
            command = [word for event in batch for word in event]
            result = subprocess.run(["xdotool", *command], env=display.env, capture_output=True,
                                    text=True)
            if result.returncode != 0:  # a window gone: most likely the whole program
                try:
                    code = app.wait(2)
                except subprocess.TimeoutExpired:
                    code = None
                assert code is None, f"the program ended (exit code {code}) during {where}"
                raise AssertionError((where, command, result.stderr))
            done += len(batch)
            counts["batches"] += 1
            answers(f"{where} ({' '.join(command)})")
            answer_boxes(where)
            if long_offer:
                long_offer -= 1
                withdraw = long_offer == 0
            else:
                withdraw = generator.random.random() < 0.3
            if withdraw:
                client.drop_selections()
                counts["drops"] += 1
                lines = generator.offer()
                if lines is not None:
                    selection = generator.random.choice(("CLIPBOARD", "PRIMARY"))
                    client.offer_text(selection, record_lines(lines))
                    counts["offers"] += 1
                    long_offer = LONG_OFFER_BATCHES if lines == LONG_OFFER else 0

        # The chart's automatic scales back (a left drag upwards), the memo replaced by three
        # records of month 2, then month 2 asked for.
        client.drop_selections()
        settled("the last batch")
        display.x("xdotool", "key", "Escape")  # a context menu left open
        wait_for("the context menus to close", lambda: not client.menus_up(main_window))
        answer_boxes("the end of the run")
        left, top, width, height = CHART
        display.x("xdotool", "mousemove", "--window", sub_window, str(left + width // 2),
                  str(top + height // 2), "mousedown", "1", "mousemove", "--window", sub_window,
                  str(left + 10), str(top + 10), "mouseup", "1")
        left, top, width, height = MEMO
        try:
            display.click_to_type(main_window, left + width // 2, top + height // 2)
        except AssertionError as failure:
            active = display.x("xdotool", "getactivewindow", "getwindowname", check=False)
            # A window left over the memo (a drag's image, say) would take the click.
            raise AssertionError(f"{failure} (the active window: {active.strip()!r}, grabbed "
                                 f"by a client: {client.grabbed() or 'nothing'}, under the "
                                 f"pointer: {client.describe(client.window_under_pointer())}, "
                                 f"the data window {main_window})") from None
        # Megabytes of pasted records go behind the dialog of a long removal.
        display.x("xdotool", "key", "ctrl+a", "Delete")
        settled("emptying the memo")
        for value in (70, 50, 20):
            display.x("xdotool", "type", "--delay", "5", "--args", "1",
                      f"00{value // 10}..|06|02|{value}| ",
                      "key", "Return")
        settled("replacing the memo")
        run_month(display, sub_window, "2")
        assert_in_ratio(chart_bars(display, sub_window, 3), (70, 50, 20))
        display.x("wmctrl", "-i", "-c", main_window)
        code = app.wait(PATIENCE)
        assert code == 0, f"exit code {code} on closing the data window"
        app = None
        print(f"random X input: {done} events in {counts['batches']} batches, "
              f"{counts['boxes']} error boxes answered ({counts['refocused']} after refocusing), "
              f"owners dropped {counts['drops']} times and {counts['offers']} texts offered, "
              f"slowest answer {counts['slowest answer'] * 1000:.0f} ms, "
              f"{time.monotonic() - started:.1f} s; month 2 still 70:50:20, clean exit")
    except AssertionError:
        print(f"random X input FAILED with start {start} (replay: {replay})", flush=True)
        if args.failure_screenshot:
            display.screenshot(args.failure_screenshot)
        raise
    finally:
        if client is not None:
            client.close()
        if app is not None:
            app.kill()
            print(app.communicate()[0].decode(errors="replace"))
        display.close()


if __name__ == "__main__":
    main()
