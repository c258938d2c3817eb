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
    for path in sorted(pathlib.Path(results_dir).glob("*.json")):
        for run in json.loads(path.read_text())["benchmarks"]:
            # Fixed iteration counts and manual timing show in the name; the table ignores them.
            name = re.sub(r"/(iterations:\d+|manual_time|real_time)", "", run["name"])
            runs[name] = run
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
    cold = "ClickCold/lines:{}/wrapping:{}"
    startup = "StartUp"
    chart = "RenderBars/bars:{}/ratio:{}"
    core100k, warm100k = time_of(core.format(100000)), time_of(warm.format(100000, 0))
    ratio = None if core100k is None or warm100k is None else warm100k / core100k
    paste, replace = "Paste20MB", "Replace20MB"
    return [
        ("core alone, 1,000 lines", time_of(core.format(1000)), "ms", None),
        ("core alone, 100,000 lines", core100k, "ms", None),
        ("core alone, 1,000,000 lines", time_of(core.format(1000000)), "ms", 20),
        ("click warm, 1,000 lines", time_of(warm.format(1000, 0)), "ms", None),
        ("click warm, 100,000 lines", warm100k, "ms", 30),
        ("click warm / core, 100,000 lines", ratio, "x", 10),
        ("click warm, 1,000,000 lines", time_of(warm.format(1000000, 0)), "ms", 300),
        ("click warm, 100,000 wrapping lines", time_of(warm.format(100000, 1)), "ms", None),
        ("click cold, 1,000 lines", time_of(cold.format(1000, 0)), "ms", None),
        ("click cold, 100,000 lines", time_of(cold.format(100000, 0)), "ms", 700),
        ("click cold, 1,000,000 lines (must work)", time_of(cold.format(1000000, 0)), "ms",
         float("inf")),
        ("click cold, 100,000 wrapping lines", time_of(cold.format(100000, 1)), "ms", None),
        ("start-up to exit, program", time_of(startup), "ms", None),
        ("start-up to exit, minimal", counter(startup, "minimal_ms"), "ms", None),
        ("start-up to exit, program / minimal", counter(startup, "ratio"), "x", 1.3),
        ("start-up to idle, program", counter(startup, "ready_ms"), "ms", None),
        ("start-up to idle, minimal", counter(startup, "minimal_ready_ms"), "ms", None),
        ("start-up to idle, program / minimal", counter(startup, "ready_ratio"), "x", None),
        ("start-up to exit, plain Qt showing the texts", counter(startup, "texts_ms"), "ms", None),
        ("start-up to idle, plain Qt showing the texts", counter(startup, "texts_ready_ms"), "ms",
         None),
        ("peak memory, program", counter(startup, "rss_MB"), "MB", None),
        ("peak memory, minimal", counter(startup, "minimal_rss_MB"), "MB", None),
        ("peak memory, plain Qt showing the texts", counter(startup, "texts_rss_MB"), "MB", None),
        ("peak memory, program - minimal", counter(startup, "rss_extra_MB"), "MB", 15),
        ("paste 20 MB, in one piece as Qt inserts it", counter(paste, "one_piece_ms"), "ms", None),
        ("paste 20 MB, Ctrl+V in pieces", time_of(paste), "ms", None),
        ("paste 20 MB, pieces / one piece", counter(paste, "pieces_over_one_piece"), "x", 1.2),
        ("paste 20 MB, one piece: longest pause without a repaint",
         counter(paste, "one_piece_longest_pause_ms"), "ms", None),
        ("paste 20 MB, pieces: longest pause without a repaint",
         counter(paste, "longest_pause_ms"), "ms", 100),
        ("paste 20 MB, pieces: longest pause between event loop turns",
         counter(paste, "longest_turn_gap_ms"), "ms", 100),
        ("replace 20 MB by 7 lines, in one piece", counter(replace, "one_piece_ms"), "ms", None),
        ("replace 20 MB by 7 lines, Ctrl+V in pieces", time_of(replace), "ms", None),
        ("replace 20 MB by 7 lines, pieces / one piece",
         counter(replace, "pieces_over_one_piece"), "x", None),
        ("replace 20 MB by 7 lines, pieces: longest pause without a repaint",
         counter(replace, "longest_pause_ms"), "ms", 100),
        ("chart paint 537x250, 3 bars", time_of(chart.format(3, 1)), "ms", None),
        ("chart paint 537x250, 10,000 bars", time_of(chart.format(10000, 1)), "ms", 50),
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
