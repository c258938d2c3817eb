#!/usr/bin/env python3
"""Every way of pasting, against the built program under a real X server and window manager.

One table: Ctrl+V, Shift+Insert and a middle click in the memo, Paste from the memo's context
menu, Paste from the month box's context menu, and a drop from another X client; each into an
empty memo (or month box), over a selection and at the end; each with a long offer (200,000
record lines, about 3.4 MB, which goes in behind the progress dialog) and with nothing on offer.
After each row the program must still run and answer, the text must be exactly the text before
with the paste put in as the rule says, and one Ctrl+Z must take the paste back. Last, the window
manager's close requests to both windows while a long paste goes in must leave both open and the
paste whole, and keys typed meanwhile go in after it.

The text is read back as the program itself offers it: selected and copied (Ctrl+A, Ctrl+C),
then read from CLIPBOARD by an X client of the test's own.

Usage: paste_test.py [--lines N] [--only SUBSTRING] PROGRAM

Needs python-xlib (Debian's python3-xlib).
"""
import argparse
import os
import re
import subprocess
import time

from xclient import XClient
from xsession import MEMO, MONTH_BOX_CENTRE, PATIENCE, Display, kill_and_report, wait_for

PROGRESS_TITLE = "붙여넣기"
INITIAL_LINES = ("001..|06|01|10| \n002..|06|02|70| \n003..|06|02|50| \n004..|06|02|20| \n"
                 "005..|06|05|30| \n006..|06|08|20| \n1234567890123\n")
MONTH_BEFORE = "12"

# (name, the control it pastes into, the selection it takes from)
WAYS = (("Ctrl+V", "memo", "CLIPBOARD"), ("Shift+Insert", "memo", "CLIPBOARD"),
        ("a middle click", "memo", "PRIMARY"), ("the memo's menu", "memo", "CLIPBOARD"),
        ("the month box's menu", "month box", "CLIPBOARD"), ("a drop", "memo", None))
PLACES = ("into nothing", "over a selection", "at the end")


def long_offer(lines):
    return "".join("%03d..|06|%02d|%02d| \n" % (i % 1000, 3 + i % 10, i % 100)
                   for i in range(lines))


class Program:
    """The program under test with the controls a row needs, and its text read back."""

    def __init__(self, display, client, app):
        self.display, self.client, self.app = display, client, app
        self.main = display.find_window("FrmMain")
        self.sub = display.find_window("FrmSub")
        wait_for("both windows framed", lambda: all(
            "=" in display.x("xprop", "-id", w, "_NET_FRAME_EXTENTS") for w in
            (self.main, self.sub)))
        memo_left, memo_top, memo_width, memo_height = MEMO
        # Below the last initial line: a click there puts the caret at the end of the text.
        self.below_text = (memo_left + memo_width // 2, memo_top + memo_height - 20)

    def answers(self, after):
        """The program still runs and has handled the input sent so far. A ping tells a program
        that hangs from one that is slow: its event loop answers within a fraction of a second
        even beside a long paste, and within seconds on a loaded machine."""
        for window in (self.main, self.sub):
            code = self.app.poll()
            assert code is None, f"the program ended (exit code {code}) after {after}"
            assert self.client.handled(window, PATIENCE), \
                f"no answer to a ping within {PATIENCE:.0f} s after {after}"

    def settled(self, after):
        """Waits until the input sent so far has had its effect, a long edit that went on from
        the event loop included. Such an edit shows its dialog while its key (click, drop) is
        handled, and the dialog's window is gone once the edit is in: once the program has
        handled the input, no dialog anywhere means no edit under way. The dialog is looked for
        in the whole window tree, as the window manager may not have it on its list yet. Three
        and a half megabytes go in within a few seconds on an idle machine, under the
        sanitizers too; the bound leaves room for a machine loaded many times over."""
        self.answers(after)
        wait_for(f"the long edit's dialog to close after {after}",
                 lambda: not self.client.windows_named(PROGRESS_TITLE), timeout=10 * PATIENCE,
                 interval=0.2)
        self.answers(after)

    def key(self, *keys):
        self.display.x("xdotool", "key", "--delay", "20", *keys)

    def focus(self, control):
        if control == "memo":
            self.display.click_to_type(self.main, *self.below_text)
        else:
            self.display.click_to_type(self.sub, *MONTH_BOX_CENTRE)

    def text(self, control):
        """The control's whole text, as it copies it once it has handled the copy: a control
        with text then owns CLIPBOARD; an empty control copies nothing, which leaves CLIPBOARD
        without an owner."""
        self.client.drop_selections()
        self.focus(control)
        self.key("ctrl+a", "ctrl+c")
        self.settled(f"copying the {control}'s text")
        text = self.client.read_text("CLIPBOARD") if self.client.selection_owner("CLIPBOARD") \
            else ""
        assert text is not None, f"the {control} copied something other than text"
        self.key("ctrl+End" if control == "memo" else "End")
        return text

    def reset(self, control):
        """The memo with its initial lines, the month box with MONTH_BEFORE, the caret at the end;
        gives the text read back."""
        typed = INITIAL_LINES if control == "memo" else MONTH_BEFORE
        self.focus(control)
        self.key("ctrl+a", "BackSpace")
        # Line by line: xdotool types a line feed as a key that no text box takes for Enter.
        chain = []
        for line in typed.splitlines(keepends=True):
            chain += ["type", "--delay", "2", "--args", "1", "--", line.rstrip("\n")] + \
                (["key", "Return"] if line.endswith("\n") else [])
        self.display.x("xdotool", *chain)
        self.settled(f"resetting the {control}")
        text = self.text(control)
        assert text == typed, f"the {control} holds {text!r} after typing {typed!r}"
        return text

    def place(self, control, place):
        self.focus(control)
        if place == "into nothing":
            self.key("ctrl+a", "BackSpace")
        elif place == "over a selection":
            self.key("ctrl+a")
        else:
            self.key("ctrl+End" if control == "memo" else "End")


def expected_text(way, control, place, before, offer):
    """What the control holds after the paste, by the rule: a paste replaces the selection; a
    middle click and a drop put the text where they point (below the text: at its end) and leave
    a selection as it is; nothing on offer pastes nothing; the month box takes the offer up to
    its first line break."""
    kept = "" if place == "into nothing" else before
    if offer is None:
        return kept
    if control == "month box":
        offer = re.split("[\r\n\u2028\u2029]", offer, maxsplit=1)[0]
    if place == "over a selection" and way not in ("a middle click", "a drop"):
        return offer
    return kept + offer


def paste(program, way, control, selection, offer):
    client, display = program.client, program.display
    client.drop_selections()
    if selection is not None and offer is not None:
        client.offer_text(selection, offer)
    if way == "Ctrl+V":
        program.key("ctrl+v")
    elif way == "Shift+Insert":
        program.key("shift+Insert")
    elif way == "a middle click":
        display.x("xdotool", "mousemove", "--window", program.main, *map(str, program.below_text),
                  "click", "2")
    elif way.endswith("menu"):
        window = program.main if control == "memo" else program.sub
        where = program.below_text if control == "memo" else MONTH_BOX_CENTRE
        display.x("xdotool", "mousemove", "--window", window, *map(str, where), "click", "3")
        # The menu takes the keys from when it is up.
        wait_for("the context menu", lambda: program.client.menus_up(window))
        program.answers("opening the context menu")
        # The fifth item, Paste, by its mnemonic; greyed when nothing is on offer, when the key
        # does nothing and Escape closes the menu.
        program.key("p")
        if offer is None:
            program.key("Escape")
    else:
        origin = display.client_origin(program.main)
        took = client.drop_text(program.main, origin[0] + program.below_text[0],
                                origin[1] + program.below_text[1], offer)
        assert took == (offer is not None), f"the drop was {'' if took else 'not '}taken"


def run_row(program, way, control, selection, place, offer, name):
    before = program.reset(control)
    program.place(control, place)
    started = time.monotonic()
    paste(program, way, control, selection, offer)
    program.settled(name)
    took = time.monotonic() - started
    after = program.text(control)
    wanted = expected_text(way, control, place, before, offer)
    assert after == wanted, (f"{name}: {len(after)} characters, not the {len(wanted)} expected; "
                             f"they part at {next((i for i, (a, b) in enumerate(zip(after, wanted)) if a != b), min(len(after), len(wanted)))}")
    if offer is not None:
        program.focus(control)
        program.key("ctrl+z")
        program.settled(f"Ctrl+Z after {name}")
        undone = program.text(control)
        emptied = "" if place == "into nothing" else before
        assert undone == emptied, f"{name}: one Ctrl+Z did not take the paste back ({undone[:80]!r})"
    print(f"  {name}: {len(after)} characters, {took:.1f} s", flush=True)


def start_long_paste(program, offer):
    """The memo reset, then `offer` pasted at its end with Ctrl+V, handled and under way; gives
    the text before and the paste's dialog windows."""
    before = program.reset("memo")
    program.place("memo", "at the end")
    program.client.drop_selections()
    program.client.offer_text("CLIPBOARD", offer)
    program.key("ctrl+v")
    program.answers("a long Ctrl+V")
    dialogs = program.client.windows_named(PROGRESS_TITLE)
    assert dialogs, "the long paste showed no dialog"
    return before, dialogs


def close_requests_wait(program, offer):
    """Close requests from the window manager while a long paste goes in are refused: both
    windows stay, and the paste goes on to its end."""
    before, _ = start_long_paste(program, offer)
    for window in (program.main, program.sub):
        program.display.x("wmctrl", "-i", "-c", window)
    program.settled("close requests during a long paste")
    for title in ("FrmMain", "FrmSub"):
        assert program.client.windows_titled(title), f"{title} closed during the paste"
    assert program.text("memo") == before + offer, "the paste did not go on to its end"
    print("  close requests during a long paste: refused, the paste went in whole", flush=True)


def typing_waits(program, offer):
    """Keys typed while a long paste goes in, to its dialog, which has the focus then, go in after
    the paste, in order."""
    before, dialogs = start_long_paste(program, offer)
    wait_for("the dialog to take the keyboard focus", lambda: program.client.focused() in dialogs)
    program.display.x("xdotool", "type", "--delay", "20", "hello")
    typed_during = bool(program.client.windows_named(PROGRESS_TITLE))
    program.settled("typing during a long paste")
    after = program.text("memo")
    assert after == before + offer + "hello", \
        f"typing during a long paste: the memo ends in {after[-20:]!r}, not in the paste and 'hello'"
    print(f"  typing during a long paste: went in after it"
          f"{'' if typed_during else ' (the paste was over before the last key)'}", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--lines", type=int, default=200_000, help="lines of the long offer")
    parser.add_argument("--only", help="run the rows whose name holds this")
    parser.add_argument("program")
    args = parser.parse_args()
    offers = (("a long offer", long_offer(args.lines)), ("nothing on offer", None))

    display = Display()
    app = client = None
    try:
        # Qt's own texts in English, whatever the machine's language: the menus' mnemonics.
        env = dict(display.env, LANGUAGE="C", LC_ALL="C.UTF-8")
        app = subprocess.Popen([os.path.abspath(args.program)], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        client = XClient(display.env["DISPLAY"])
        program = Program(display, client, app)
        rows = 0
        for offer_name, offer in offers:
            for way, control, selection in WAYS:
                for place in PLACES:
                    name = f"{way}, {place}, {offer_name}"
                    if args.only and args.only not in name:
                        continue
                    run_row(program, way, control, selection, place, offer, name)
                    rows += 1
        if not args.only:
            # Long enough to go on from the event loop on a fast machine too.
            close_requests_wait(program, long_offer(args.lines * 5))
            typing_waits(program, long_offer(args.lines * 5))
        display.x("wmctrl", "-i", "-c", program.main)
        code = app.wait(PATIENCE)
        assert code == 0, f"exit code {code} on closing the data window"
        app = None
        print(f"pastes: {rows} rows, each exact and taken back by one Ctrl+Z; clean exit")
    finally:
        if client is not None:
            client.close()
        kill_and_report(app)
        display.close()


if __name__ == "__main__":
    main()
