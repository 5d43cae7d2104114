"""Peer of the two CSV importers: pandas reads the same file, parses the time column and
localises it to the computer's zone (TZ), timed in-process after a warm-up.

usage: pandas_peer.py csv|vis FILE [--runs N] [--warmup N]
Prints one JSON line like the benchmark programs.
"""
import json
import os
import resource
import sys
import time

import pandas as pd


def read_controller_csv(path):
    # Title line, then the header; the separator is decided from the header as the program does.
    with open(path, "rb") as f:
        f.readline()
        header = f.readline()
    sep = ";" if b";" in header else ","
    df = pd.read_csv(path, sep=sep, skiprows=1, header=0, encoding="latin-1")
    return df, df.iloc[:, 0], "%d.%m.%Y %H:%M:%S"


def read_vis(path):
    df = pd.read_csv(path, sep=";", skiprows=7, header=None, encoding="latin-1")
    return df, df[0] + " " + df[1], "%d.%m.%Y %H:%M"


def run_once(kind, path, tz, ambiguous):
    df, stamps, fmt = (read_controller_csv if kind == "csv" else read_vis)(path)
    times = pd.to_datetime(stamps, format=fmt)
    local = times.dt.tz_localize(tz, ambiguous=ambiguous, nonexistent="shift_forward")
    return len(df), local


def main():
    args = sys.argv[1:]
    runs, warmup = 5, 1
    if "--runs" in args:
        i = args.index("--runs")
        runs = int(args[i + 1])
        del args[i : i + 2]
    if "--warmup" in args:
        i = args.index("--warmup")
        warmup = int(args[i + 1])
        del args[i : i + 2]
    kind, path = args[0], args[1]
    tz = os.environ.get("TZ") or "UTC"

    # A recording that runs through the autumn change repeats an hour; "infer" places the
    # repeated readings in order, as the program does. Decided once, outside the clock.
    ambiguous = "infer"
    try:
        run_once(kind, path, tz, ambiguous)
    except Exception:
        ambiguous = "NaT"

    times = []
    rows = 0
    for i in range(warmup + runs):
        t0 = time.perf_counter()
        rows, _ = run_once(kind, path, tz, ambiguous)
        t1 = time.perf_counter()
        if i >= warmup:
            times.append((t1 - t0) * 1000.0)
    peak_kb = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    print(json.dumps({"case": "pandas-" + kind, "times_ms": times, "rows": rows, "ambiguous": ambiguous,
                      "pandas": pd.__version__, "peak_rss_kb": peak_kb}))


if __name__ == "__main__":
    main()
