#!/usr/bin/env bash
# Runs every fuzz target in turn (one at a time: the machine is shared) for FUZZ_SECONDS each, and
# reports every finding of every target at the end. A target goes on past a crash (libFuzzer's
# fork mode), so one finding neither ends its own run nor keeps the next target from running.
#   scripts/fuzz.sh BUILD_DIR TARGET...
set -uo pipefail
build=$1
shift
seconds=${FUZZ_SECONDS:-60}
findings=$build/findings
mkdir -p "$findings"
mark=$(mktemp "$findings/.run.XXXXXX")
trap 'rm -f "$mark"' EXIT

broken=()
for target in "$@"; do
    mkdir -p "$build/corpus/$target"
    echo "== $target: $seconds s"
    # New inputs go to the scratch corpus under build/; the committed one is only read.
    if ! "$build/fuzz/$target" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$findings/$target-" \
        "$build/corpus/$target" "fuzz/corpus/$target" >"$build/$target.log" 2>&1; then
        broken+=("$target")
    fi
done

status=0
for target in "$@"; do
    found=$(find "$findings" -maxdepth 1 -type f -name "$target-*" -newer "$mark" | sort)
    if [ -n "$found" ]; then
        status=1
        echo "$target: $(wc -l <<<"$found") finding(s)"
        sed 's/^/  /' <<<"$found"
    else
        echo "$target: no finding"
    fi
done
for target in "${broken[@]}"; do
    status=1
    echo "$target: the fuzzer itself failed; see $build/$target.log"
done
if [ "$status" -ne 0 ]; then
    echo "Replay a finding with $build/fuzz/<target> <file>; once fixed, commit it into"
    echo "fuzz/corpus/<target>/ so that \`make test\` replays it."
fi
exit "$status"
