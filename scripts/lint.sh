#!/usr/bin/env bash
# Checks .clang-tidy's rules (Qt's naming, and the bug-finding and performance checks) over the
# sources of ours that the build in $1 compiles (default build/test, which must be configured and
# built: the windows include generated forms).
#
# A developer's run checks only the sources changed since the last clean run (all of them when a
# header changed, since a header reaches every file that includes it); CI, a fresh build folder
# and LINT_ALL=1 check every source.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$src/build/test}")
jobs=${JOBS:-$(nproc)}
[ -f "$build/compile_commands.json" ] || { echo "lint: configure and build $build first" >&2; exit 2; }
stamp=$build/.lint-clean
all=0
if [ "${CI:-}" = true ] || [ "${LINT_ALL:-0}" = 1 ] || [ ! -f "$stamp" ]; then all=1; fi

# clang-tidy reads the build's commands, but not GCC's precompiled headers: the sources include
# what they use, so they are checked without them.
db=$(mktemp -d "${TMPDIR:-/tmp}/yomikazu-lint.XXXXXX")
trap 'rm -rf "$db"' EXIT
# Taken before the sources are read: a file changed during the run is checked again next time.
touch "$db/started"

python3 - "$build/compile_commands.json" "$src" "$db" "$all" "$stamp" <<'PY' > "$db/files"
import json, os, re, sys
entries = json.load(open(sys.argv[1]))
src, db, everything, stamp = sys.argv[2], sys.argv[3], sys.argv[4] == "1", sys.argv[5]
pch = re.compile(r"\s-include\s+\S*cmake_pch\.hxx|\s-Winvalid-pch")
for e in entries:  # CMake writes each as one command line
    e["command"] = pch.sub("", e["command"])
json.dump(entries, open(os.path.join(db, "compile_commands.json"), "w"))

mine = sorted({os.path.realpath(os.path.join(e["directory"], e["file"])) for e in entries})
ours = [f for f in mine if f.startswith(src + "/") and "/build/" not in f[len(src):]]
if not everything:
    since = os.path.getmtime(stamp)
    changed = lambda f: os.path.getmtime(f) > since
    headers = [os.path.join(d, n) for top in ("src", "tests", "bench", "fuzz")
               for d, _, names in os.walk(os.path.join(src, top)) for n in names if n.endswith(".h")]
    if not any(changed(h) for h in headers):
        ours = [f for f in ours if changed(f)]
sys.stdout.write("\0".join(ours))
PY

count=$(tr -cd '\0' < "$db/files" | wc -c)
[ -s "$db/files" ] && count=$((count + 1))
if [ "$count" -eq 0 ]; then
  echo "lint: nothing changed since the last clean run (LINT_ALL=1 checks every source)."
  exit 0
fi
echo "lint: checking $count sources$([ $all = 1 ] && echo ' (all)')."
xargs -0 -r -n 8 -P "$jobs" clang-tidy --quiet -p "$db" --extra-arg=-w < "$db/files"
mv "$db/started" "$stamp"
echo "lint: the sources follow the rules."
