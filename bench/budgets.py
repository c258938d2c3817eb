#!/usr/bin/env python3
"""Reads the JSON output of the benchmarks and prints every figure with its budget.

    budgets.py RESULTS_DIR [--markdown]

RESULTS_DIR holds one <benchmark>.json per benchmark executable (Google Benchmark's
--benchmark_out). Exits with 1 when a budget is missed or a figure is missing.
"""
import json
import pathlib
import re
import sys


def load(results_dir):
    runs = {}
    medians = {}
    for path in sorted(pathlib.Path(results_dir).glob("*.json")):
        for run in json.loads(path.read_text())["benchmarks"]:
            # Fixed iteration counts, repetitions and manual timing show in the name; the table
            # ignores them. A benchmark run several times is taken at its median.
            aggregate = run.get("run_type") == "aggregate"
            if aggregate and run.get("aggregate_name") != "median":
                continue
            name = re.sub(r"/(iterations:\d+|repeats:\d+|manual_time|real_time)", "",
                          run["run_name"] if aggregate else run["name"])
            (medians if aggregate else runs)[name] = run
    runs.update(medians)
    return runs


def ms(run):
    factor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run.get("time_unit", "ns")]
    return run["real_time"] * factor


# (label, benchmark name, how to read the figure, unit, budget or None, comparison text)
def rows(runs):
    def run(name):
        found = runs.get(name)
        if found is None or found.get("error_occurred"):
            return None
        return found

    def time_of(name):
        found = run(name)
        return None if found is None else ms(found)

    def counter(name, key):
        found = run(name)
        return None if found is None else found.get(key)

    core = "BM_MonthChartCommand/{}"
    warm = "ClickWarm/lines:{}/wrapping:{}"
    after_load = "ClickAfterLoad/lines:{}/wrapping:{}"
    after_key = "ClickAfterKey/lines:{}/wrapping:0"
    after_width = "ClickAfterWidthChange/lines:{}/wrapping:0"
    startup = "StartUp"
    chart = "RenderBars/bars:{}/ratio:{}"
    memory = "Memory/lines:100000/wrapping:{}"
    memory_bare = "MemoryBare/lines:100000/wrapping:{}"
    memory_default = "MemoryDefaultEditor/lines:100000/wrapping:{}"

    def ratio(numerator, denominator):
        if numerator is None or denominator is None or denominator == 0:
            return None
        return numerator / denominator

    def difference(minuend, subtrahend):
        return None if minuend is None or subtrahend is None else minuend - subtrahend

    core100k, core1m = time_of(core.format(100000)), time_of(core.format(1000000))
    tight1m = time_of("BM_TightFloor/1000000")
    floor1m = time_of("BM_Floor/1000000")
    floor2_1m = time_of("BM_FloorTwoPasses/1000000")
    # Figures compared with each other are taken in turns, in one process, against drift.
    warm_turns, load_turns = "ClickWarmTurns/lines:1000000", "ClickAfterLoadTurns/lines:100000"
    warm100k, warm1m = time_of(warm.format(100000, 0)), time_of(warm.format(1000000, 0))
    load100k = time_of(after_load.format(100000, 0))
    load100kw = time_of(after_load.format(100000, 1))
    load1m = time_of(after_load.format(1000000, 0))
    key100k, key1m = time_of(after_key.format(100000)), time_of(after_key.format(1000000))
    width100k, width1m = time_of(after_width.format(100000)), time_of(after_width.format(1000000))
    program_ms, texts_ms = time_of(startup), counter(startup, "texts_ms")
    program_mb, texts_mb = counter(startup, "rss_MB"), counter(startup, "texts_rss_MB")
    heap, heap_bare = counter(memory.format(0), "heap_MB"), counter(memory_bare.format(0), "heap_MB")
    heap_w = counter(memory.format(1), "heap_MB")
    heap_bare_w = counter(memory_bare.format(1), "heap_MB")
    heap_default = counter(memory_default.format(0), "heap_MB")
    set_turns = "SetTextTurns/lines:1000000"
    set1m, set1m_bare = counter(set_turns, "memo_ms"), counter(set_turns, "bare_ms")
    type_widest = time_of("TypeKeyOnWidestLine/lines:1000000")
    type_widest_bare = time_of("TypeKeyOnWidestLineBare/lines:1000000")
    type_narrower = time_of("TypeKeyOnNarrowerLine/lines:1000000")
    type_narrower_bare = time_of("TypeKeyOnNarrowerLineBare/lines:1000000")
    # Budgets are ratios to a figure of the same run, so that a slower or busier machine does
    # not miss them; the figures are medians over repetitions.
    paste, replace, paste2 = "Paste20MB", "Replace20MB", "Paste2MB"
    one_line = "PasteOneLongLine"

    return [
        ("core alone, 1,000 lines", time_of(core.format(1000)), "ms", None),
        ("core alone, 100,000 lines", core100k, "ms", None),
        ("core alone, 1,000,000 lines", core1m, "ms", None),
        ("core alone, 1,000,000 / 100,000 lines", ratio(core1m, core100k), "x", 12),
        ("floor, a tight loop, 1,000,000 lines", tight1m, "ms", None),
        ("floor, one pass as a record line is read, 100,000 lines", time_of("BM_Floor/100000"),
         "ms", None),
        ("floor, one pass as a record line is read, 1,000,000 lines", floor1m, "ms", None),
        ("floor in the command's two passes, 1,000,000 lines", floor2_1m, "ms", None),
        ("click warm, 1,000 lines", time_of(warm.format(1000, 0)), "ms", None),
        ("click warm, 100,000 lines", warm100k, "ms", None),
        ("click warm / core, 100,000 lines", ratio(warm100k, core100k), "x", 5),
        ("click warm, 1,000,000 lines", warm1m, "ms", None),
        ("click warm / core, 1,000,000 lines, in turns", counter(warm_turns, "click_per_core"),
         "x", 1.5),
        ("click warm / tight floor, 1,000,000 lines, in turns",
         counter(warm_turns, "click_per_tight_floor"), "x", None),
        ("click warm / one-pass floor, 1,000,000 lines, in turns",
         counter(warm_turns, "click_per_floor"), "x", None),
        # The command reads every line twice, fetching it anew each time: the floor it can meet
        # is the same bytes read in its two passes.
        ("click warm / floor in two passes, 1,000,000 lines, in turns",
         counter(warm_turns, "click_per_floor_two_passes"), "x", 1.5),
        ("click warm, 100,000 wrapping lines", time_of(warm.format(100000, 1)), "ms", None),
        ("click after a load, 1,000 lines", time_of(after_load.format(1000, 0)), "ms", None),
        ("click after a load, 100,000 lines", load100k, "ms", None),
        ("click after a load / core, 100,000 lines", ratio(load100k, core100k), "x", 5),
        ("click after a load, 1,000,000 lines", load1m, "ms", None),
        ("click after a load / core, 1,000,000 lines", ratio(load1m, core1m), "x", 5),
        ("click after a load, 100,000 wrapping lines", load100kw, "ms", None),
        # The wrapping text has twice the display lines, and the command reads display lines.
        ("click after a load, 100,000 wrapping / one-line, in turns",
         counter(load_turns, "wrapping_per_one_line"), "x", None),
        ("click after a load per display line read, wrapping / one-line, in turns",
         counter(load_turns, "per_display_line"), "x", 1.1),
        ("click after a key, 100,000 lines", key100k, "ms", None),
        ("click after a key / core, 100,000 lines", ratio(key100k, core100k), "x", 5),
        ("click after a key, 1,000,000 lines", key1m, "ms", None),
        ("click after a key / core, 1,000,000 lines", ratio(key1m, core1m), "x", 5),
        ("click after a width change, 100,000 lines", width100k, "ms", None),
        ("click after a width change / core, 100,000 lines", ratio(width100k, core100k), "x", 5),
        ("click after a width change, 1,000,000 lines", width1m, "ms", None),
        ("click after a width change / core, 1,000,000 lines", ratio(width1m, core1m), "x", 5),
        ("width change until painted, 100,000 lines", time_of("WidthChange/lines:100000"), "ms",
         100),
        ("width change until painted, 1,000,000 lines", time_of("WidthChange/lines:1000000"),
         "ms", 100),
        ("width change until painted, 1,000,000 lines, bare QPlainTextEdit",
         time_of("WidthChangeBare/lines:1000000"), "ms", None),
        ("width change until painted, 1,000,000 lines, memo / bare",
         ratio(time_of("WidthChange/lines:1000000"), time_of("WidthChangeBare/lines:1000000")),
         "x", None),
        ("width change until painted, 100,000 wrapping lines",
         time_of("WidthChange/lines:100000/wrapping:1"), "ms", 100),
        ("set text of 1,000,000 lines, memo", set1m, "ms", None),
        ("set text of 1,000,000 lines, bare QPlainTextEdit", set1m_bare, "ms", None),
        ("set text of 1,000,000 lines, memo / bare", counter(set_turns, "memo_per_bare"), "x",
         1.0),
        # Every record line is as wide as the next: the key makes its line the widest and its
        # Backspace narrower again, and Qt's editor then looks for the widest over every block.
        ("a key typed and taken back on a widest line, 1,000,000 lines, memo", type_widest, "ms",
         None),
        ("a key typed and taken back on a widest line, 1,000,000 lines, bare QPlainTextEdit",
         type_widest_bare, "ms", None),
        ("a key typed and taken back on a widest line, 1,000,000 lines, memo / bare",
         ratio(type_widest, type_widest_bare), "x", 1.0),
        ("a key typed and taken back on a narrower line, 1,000,000 lines, memo", type_narrower,
         "ms", None),
        ("a key typed and taken back on a narrower line, 1,000,000 lines, bare QPlainTextEdit",
         type_narrower_bare, "ms", None),
        ("a key typed and taken back on a narrower line, 1,000,000 lines, memo / bare",
         ratio(type_narrower, type_narrower_bare), "x", 1.0),
        ("heap of a memo of 100,000 lines, read", heap, "MB", None),
        ("heap of a bare QPlainTextEdit, 100,000 lines", heap_bare, "MB", None),
        ("heap of a default QPlainTextEdit (scroll bars as needed), 100,000 lines", heap_default,
         "MB", None),
        # The bare editor without scroll bars never gives a block a layout object, as the memo
        # does not need; the default one gives every block one at its first resize, as every
        # Qt editor does at a new width (the memo's layout takes its new widths itself).
        ("heap, memo / bare, 100,000 lines", ratio(heap, heap_bare), "x", 1.06),
        ("heap, memo / default QPlainTextEdit, 100,000 lines", ratio(heap, heap_default), "x",
         0.5),
        ("heap after a width change, memo, 100,000 lines",
         counter(memory.format(0), "heap_after_width_change_MB"), "MB", None),
        ("heap after a width change, bare QPlainTextEdit, 100,000 lines",
         counter(memory_bare.format(0), "heap_after_width_change_MB"), "MB", None),
        ("heap after a width change, memo / bare, 100,000 lines",
         ratio(counter(memory.format(0), "heap_after_width_change_MB"),
               counter(memory_bare.format(0), "heap_after_width_change_MB")), "x", None),
        ("heap of a memo of 100,000 wrapping lines, read", heap_w, "MB", None),
        ("heap of a bare QPlainTextEdit, 100,000 wrapping lines", heap_bare_w, "MB", None),
        ("heap, memo / bare, 100,000 wrapping lines", ratio(heap_w, heap_bare_w), "x", None),
        ("start-up to exit, program", program_ms, "ms", None),
        ("start-up to exit, minimal", counter(startup, "minimal_ms"), "ms", None),
        ("start-up to exit, plain Qt showing the texts", texts_ms, "ms", None),
        ("start-up to exit, program / plain Qt showing the texts", ratio(program_ms, texts_ms),
         "x", 1.1),
        ("start-up to exit, program / minimal", ratio(program_ms, counter(startup, "minimal_ms")),
         "x", None),
        ("start-up to idle, program", counter(startup, "ready_ms"), "ms", None),
        ("start-up to idle, plain Qt showing the texts", counter(startup, "texts_ready_ms"), "ms",
         None),
        ("peak memory, program", program_mb, "MB", None),
        ("peak memory, minimal", counter(startup, "minimal_rss_MB"), "MB", None),
        ("peak memory, plain Qt showing the texts", texts_mb, "MB", None),
        ("peak memory, program - plain Qt showing the texts", difference(program_mb, texts_mb),
         "MB", 2),
        ("paste 20 MB, in one piece as Qt inserts it", counter(paste, "one_piece_ms"), "ms", None),
        ("paste 20 MB, Ctrl+V in pieces", time_of(paste), "ms", None),
        ("paste 20 MB, pieces / one piece", counter(paste, "pieces_over_one_piece"), "x", 1.2),
        ("paste 20 MB, one piece: longest pause without a repaint",
         counter(paste, "one_piece_longest_pause_ms"), "ms", None),
        ("paste 20 MB, pieces: longest pause without a repaint",
         counter(paste, "longest_pause_ms"), "ms", 100),
        ("paste 20 MB, pieces: longest pause between event loop turns",
         counter(paste, "longest_turn_gap_ms"), "ms", 100),
        ("undo of the 20 MB paste / the paste", counter(paste, "undo_over_paste"), "x", 1.2),
        ("undo of the 20 MB paste: longest pause without a repaint",
         counter(paste, "undo_longest_pause_ms"), "ms", 100),
        ("redo of the 20 MB paste / the paste", counter(paste, "redo_over_paste"), "x", 1.2),
        ("redo of the 20 MB paste: longest pause without a repaint",
         counter(paste, "redo_longest_pause_ms"), "ms", 100),
        ("Ctrl+A and Delete of the 20 MB: longest pause without a repaint",
         counter(paste, "select_all_delete_longest_pause_ms"), "ms", 100),
        ("undo of that Ctrl+A and Delete: longest pause without a repaint",
         counter(paste, "undo_select_all_delete_longest_pause_ms"), "ms", 100),
        ("paste 2 MB, in one piece as Qt inserts it", counter(paste2, "one_piece_ms"), "ms", None),
        ("paste 2 MB, one piece: longest pause without a repaint",
         counter(paste2, "one_piece_longest_pause_ms"), "ms", None),
        ("paste 2 MB, pieces: longest pause without a repaint",
         counter(paste2, "longest_pause_ms"), "ms", 100),
        ("undo of the 2 MB paste: longest pause without a repaint",
         counter(paste2, "undo_longest_pause_ms"), "ms", 100),
        ("redo of the 2 MB paste: longest pause without a repaint",
         counter(paste2, "redo_longest_pause_ms"), "ms", 100),
        ("Ctrl+A and Delete of the 2 MB: longest pause without a repaint",
         counter(paste2, "select_all_delete_longest_pause_ms"), "ms", 100),
        ("undo of that Ctrl+A and Delete: longest pause without a repaint",
         counter(paste2, "undo_select_all_delete_longest_pause_ms"), "ms", 100),
        # Qt lays a block out whole, so every change of a line this long costs that line's whole
        # layout: the budget is missed by what one layout of 2 M characters takes.
        ("paste 2 MB as one line, one piece: longest pause without a repaint",
         counter(one_line, "one_piece_longest_pause_ms"), "ms", None),
        ("paste 2 MB as one line, Ctrl+V: longest pause without a repaint",
         counter(one_line, "longest_pause_ms"), "ms", 100),
        ("undo of the one-line paste: longest pause without a repaint",
         counter(one_line, "undo_longest_pause_ms"), "ms", 100),
        ("Ctrl+A and Delete of the one line: longest pause without a repaint",
         counter(one_line, "select_all_delete_longest_pause_ms"), "ms", 100),
        ("replace 20 MB by 7 lines, in one piece", counter(replace, "one_piece_ms"), "ms", None),
        ("replace 20 MB by 7 lines, Ctrl+V in pieces", time_of(replace), "ms", None),
        ("replace 20 MB by 7 lines, pieces / one piece",
         counter(replace, "pieces_over_one_piece"), "x", None),
        ("replace 20 MB by 7 lines, pieces: longest pause without a repaint",
         counter(replace, "longest_pause_ms"), "ms", 100),
        ("chart paint 537x250, 3 bars", time_of(chart.format(3, 1)), "ms", None),
        ("chart paint 537x250, 10,000 bars", time_of(chart.format(10000, 1)), "ms", None),
        # Bars hidden by later ones are skipped, so a dense series costs far less than its count.
        ("chart paint 537x250, 10,000 / 3 bars",
         ratio(time_of(chart.format(10000, 1)), time_of(chart.format(3, 1))), "x", 150),
        ("chart paint 537x250 at ratio 2, 10,000 bars", time_of(chart.format(10000, 2)), "ms",
         None),
    ]


def main():
    results_dir = sys.argv[1]
    markdown = "--markdown" in sys.argv[2:]
    missed = False
    lines = []
    header = ("figure", "measured", "budget", "met")
    for label, value, unit, budget in rows(load(results_dir)):
        shown = "missing" if value is None else f"{value:,.3g} {unit}" if value < 100 else \
            f"{value:,.0f} {unit}"
        if budget is None:
            limit, met = "-", "-"
        elif budget == float("inf"):
            limit, met = "works", "no" if value is None else "yes"
        else:
            limit = f"<= {budget:g} {unit}"
            met = "no" if value is None or value > budget else "yes"
        missed = missed or met == "no"
        lines.append((label, shown, limit, met))
    if markdown:
        print("| " + " | ".join(header) + " |")
        print("|---|---:|---:|:---:|")
        for line in lines:
            print("| " + " | ".join(line) + " |")
    else:
        widths = [max(len(row[i]) for row in lines + [header]) for i in range(4)]
        for row in [header] + lines:
            print("  ".join(cell.ljust(widths[i]) if i == 0 else cell.rjust(widths[i])
                            for i, cell in enumerate(row)))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
