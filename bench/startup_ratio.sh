#!/usr/bin/env bash
# Start-up against its floor. Runs the program and a bare Qt window with as many widgets, in
# turn, RUNS times each, and compares the medians of (process start -> first paint of the main
# window), the program's splash hold taken off its own figure.
#   bench/startup_ratio.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?build folder}
runs=${2:-7}
hold_ms=2000
program="$build/src/app/yomikazu"
bare="$build/bench/bare_window"
root="$(cd "$(dirname "$0")/.." && pwd)"
cp "$root/data/MVMLDB.MVD" "$(dirname "$program")/MVMLDB.MVD"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} YOMIKAZU_REPORT_FIRST_PAINT=1
python3 - "$program" "$bare" "$runs" "$hold_ms" <<'PY'
import statistics, subprocess, sys, time
program, bare, runs, hold = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])

def first_paint(command):
    start = time.monotonic_ns()
    out = subprocess.run(command, capture_output=True, text=True, timeout=60).stdout.split()
    at = out.index("first-paint-ns")
    return (int(out[at + 1]) - start) / 1e6, int(out[at + 3])

_, widgets = first_paint([program])
ours, floor = [], []
for _ in range(runs):
    ours.append(first_paint([program])[0] - hold)
    floor.append(first_paint([bare, str(widgets)])[0])
a, b = statistics.median(ours), statistics.median(floor)
print(f"widgets in the main window: {widgets}")
print(f"program, start to first paint less the {hold} ms hold: median {a:.1f} ms ({runs} runs)")
print(f"bare window, start to first paint: median {b:.1f} ms ({runs} runs)")
print(f"ratio: {a / b:.2f}")
PY
