#!/usr/bin/env bash
# Checks Qt's naming (.clang-tidy) over every source file of ours that the build in $1 compiles
# (default build/test, which must be configured and built: the windows include generated forms).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$src/build/test}")
jobs=${JOBS:-$(nproc)}
[ -f "$build/compile_commands.json" ] || { echo "lint: configure and build $build first" >&2; exit 2; }

python3 - "$build/compile_commands.json" "$src" <<'PY' | xargs -0 -r -n 8 -P "$jobs" \
  clang-tidy --quiet -p "$build" --extra-arg=-w
import json, os, sys
entries = json.load(open(sys.argv[1]))
src = sys.argv[2]
mine = sorted({os.path.realpath(os.path.join(e["directory"], e["file"])) for e in entries})
ours = [f for f in mine if f.startswith(src + "/") and "/build/" not in f[len(src):]]
sys.stdout.write("\0".join(ours))
PY
echo "lint: the names follow the convention."
