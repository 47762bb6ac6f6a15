#!/usr/bin/env bash
# Kills saves of the history file at chosen moments (on entering each system call a save makes,
# through strace) and at random ones, and checks after every kill that the file and its backup
# read back whole with every draw as it was saved, and that the file holds the draws of the last
# save that finished, or of the one that was stopped: nothing lost, nothing torn. At the end one
# clean save must leave no stray file. Half the kills save a history kept behind a symbolic link,
# whose backup is a copy rather than a second name.
#   kill_saves.sh DRIVER [KILLS]     DRIVER: the save_driver program; KILLS: 300 by default
set -uo pipefail
# A killed or traced program cannot check its leaks; LeakSanitizer would fail under strace.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
driver=$1
kills=${2:-300}
command -v strace >/dev/null || { echo "SKIP: strace is not installed"; exit 77; }
strace -qq -o /dev/null true 2>/dev/null || { echo "SKIP: strace cannot trace here"; exit 77; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/yomikazu-kills.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# The calls a save makes, in its order: the folder's lock, the new file made, written, put on
# disk and closed, the old file linked as the backup-to-be, the two renames, the cleanup.
steps=(flock openat write fsync close link rename unlink)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

calls() { # how many calls of kind $3 the driver makes to save $1 $2 times
    strace -qq -f -o "$tmp/trace" -e trace="$3" "$driver" "$1" "$2" >/dev/null 2>&1
    grep -cE "^[0-9]+ +$3\(" "$tmp/trace"
}

others() { # files in the given folders besides the history's own
    for folder in "$@"; do
        ls -A "$folder"
    done | grep -vxE 'MVMLDB\.MVD|MVMLDB\.MVD\.bak|draws\.mvd' | wc -l
}

round() {
    local name=$1 linked=$2 count=$3
    local folder=$tmp/$name target=$tmp/$name-target path
    mkdir -p "$folder" "$target"
    path=$folder/MVMLDB.MVD
    if [ "$linked" = yes ]; then
        "$driver" "$target/draws.mvd" 3 >/dev/null || { fail "$name: first saves"; return; }
        rm -f "$target/draws.mvd.bak"
        ln -s "$target/draws.mvd" "$path"
    else
        "$driver" "$path" 3 >/dev/null || { fail "$name: first saves"; return; }
    fi
    # Where the saves' calls fall among all the program's calls of a kind: those before the
    # first save (loading, the start) are counted once, then those of six saves.
    local -A before_saves in_saves
    local step
    for step in "${steps[@]}"; do
        before_saves[$step]=$(calls "$path" 0 "$step")
        in_saves[$step]=$(($(calls "$path" 6 "$step") - before_saves[$step]))
    done
    local done=0 chosen=0 random=0 strays=0 tries=0
    local -A at_step
    while [ "$done" -lt "$count" ] && [ "$tries" -lt $((count * 4)) ]; do
        tries=$((tries + 1))
        local before last status out=$tmp/out
        before=$("$driver" "$path" check) || { fail "$name: unreadable before a run"; return; }
        before=${before%% *}
        strays=$((strays + $(others "$folder" "$target")))
        if [ $((tries % 2)) -eq 0 ]; then
            step=${steps[RANDOM % ${#steps[@]}]}
            [ "${in_saves[$step]}" -gt 0 ] || continue
            local when=$((before_saves[$step] + 1 + RANDOM % in_saves[$step])) how=signal=KILL
            # Half stop before the call runs, half as it is entered.
            [ $((RANDOM % 2)) -eq 0 ] && how=error=EINTR:signal=KILL
            { strace -qq -f -o /dev/null -e trace="$step" -e inject="$step:$how:when=$when" \
                "$driver" "$path" 6 >"$out" 2>/dev/null; } 2>/dev/null
            status=$?
            if [ "$status" -ne 0 ]; then
                chosen=$((chosen + 1))
                at_step[$step]=$((${at_step[$step]:-0} + 1))
            fi
        else
            "$driver" "$path" 200 >"$out" 2>/dev/null &
            local pid=$!
            sleep "0.$(printf '%03d' $((RANDOM % 400 + 5)))"
            if kill -KILL "$pid" 2>/dev/null; then random=$((random + 1)); fi
            { wait "$pid"; } 2>/dev/null
            status=$?
        fi
        [ "$status" -eq 0 ] && continue # ran to the end: no kill
        done=$((done + 1))
        last=$(grep '^saved ' "$out" | tail -n 1)
        last=${last#saved }
        [ -n "$last" ] || last=$before
        local now
        if ! now=$("$driver" "$path" check 2>"$tmp/why"); then
            fail "$name: after kill $done: $(cat "$tmp/why")"
            continue
        fi
        now=${now%% *}
        [ $((now - last)) -le 1 ] && [ $((last - now)) -le 1 ] ||
            fail "$name: after kill $done the file holds $now draws; the last save finished with $last"
    done
    strays=$((strays + $(others "$folder" "$target")))
    "$driver" "$path" 1 >/dev/null || fail "$name: the clean save failed"
    "$driver" "$path" check >/dev/null || fail "$name: unreadable after the clean save"
    local left
    left=$(others "$folder" "$target")
    [ "$left" -eq 0 ] || fail "$name: $left stray files after the clean save: $(ls -A "$folder" "$target")"
    local spread=""
    for step in "${steps[@]}"; do spread+=" $step ${at_step[$step]:-0}"; done
    echo "$name: $done kills ($chosen at chosen steps:$spread; $random at random moments)," \
        "$strays strays seen after kills, $left left after the clean save"
    total=$((total + done))
}

total=0
round plain no $((kills - kills / 2))
round linked yes $((kills / 2))
echo "kills: $total, failures: $failures"
[ "$failures" -eq 0 ] && [ "$total" -ge "$kills" ]
