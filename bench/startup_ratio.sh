#!/usr/bin/env bash
# Start-up against its floor. Runs the program and a bare Qt window with as many widgets as the
# splash, in turn, RUNS times each, and compares the medians of (process start -> first paint of
# the splash) and (process start -> first paint of the bare window); then the median of (end of
# the splash's hold -> first paint of the main window).
#   bench/startup_ratio.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?build folder}
runs=${2:-7}
program="$build/src/app/yomikazu"
bare="$build/bench/bare_window"
root="$(cd "$(dirname "$0")/.." && pwd)"
cp "$root/data/MVMLDB.MVD" "$(dirname "$program")/MVMLDB.MVD"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} YOMIKAZU_REPORT_FIRST_PAINT=1
python3 - "$program" "$bare" "$runs" <<'PY'
import statistics, subprocess, sys, time
program, bare, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])

# Each line the probe prints: a moment, the monotonic clock in ns, maybe "widgets N".
def moments(command):
    start = time.monotonic_ns()
    out = subprocess.run(command, capture_output=True, text=True, timeout=60, check=True).stdout
    found = {}
    for line in out.splitlines():
        words = line.split()
        found[words[0]] = ((int(words[1]) - start) / 1e6, int(words[3]) if len(words) > 3 else None)
    return found

widgets = moments([program])["splash-paint"][1]
splash, floor, after_hold = [], [], []
for _ in range(runs):
    ours = moments([program])
    splash.append(ours["splash-paint"][0])
    after_hold.append(ours["window-paint"][0] - ours["hold-end"][0])
    floor.append(moments([bare, str(widgets)])["window-paint"][0])
a, b = statistics.median(splash), statistics.median(floor)
print(f"widgets in the splash: {widgets}")
print(f"splash, start to first paint: median {a:.1f} ms ({runs} runs)")
print(f"bare window, start to first paint: median {b:.1f} ms ({runs} runs)")
print(f"ratio: {a / b:.2f}")
print(f"main window, end of the hold to first paint: median {statistics.median(after_hold):.1f} ms, "
      f"at most {max(after_hold):.1f} ms")
PY
