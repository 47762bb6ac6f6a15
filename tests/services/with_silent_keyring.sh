#!/bin/sh
# Runs a command on a private session bus where a keyring holds the Secret Service's name but
# never answers, as a hung daemon or an unlock prompt nobody sees would. Debian's own Python: its
# python3-dbus is the one the dependency script installs.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/private_home.sh"
unset XDG_CURRENT_DESKTOP

dbus-run-session -- sh -c '
    out="$1/holder.out"
    /usr/bin/python3 "$0/silent_keyring.py" >"$out" &
    holder=$!
    shift
    i=0
    until grep -q ready "$out" 2>/dev/null; do
        i=$((i + 1))
        if [ $i -gt 100 ] || ! kill -0 $holder 2>/dev/null; then
            echo "the silent keyring did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    "$@"
    status=$?
    kill $holder
    exit $status
' "$here" "$tmp" "$@"
