#!/bin/sh
# Runs a command on a private session bus where a keyring holds the Secret Service's name but
# never answers, as a hung daemon or an unlock prompt nobody sees would. Debian's own Python: its
# python3-dbus is the one the dependency script installs.
set -u
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/yomikazu-keyring.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT INT TERM
export HOME="$tmp/home"
export XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS GNOME_KEYRING_CONTROL XDG_CURRENT_DESKTOP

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
