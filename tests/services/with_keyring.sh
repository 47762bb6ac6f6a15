#!/bin/sh
# Runs a command on a private session bus with a fresh, unlocked GNOME keyring, so a test can
# store secrets for real without touching the keyring of the person running it.
set -u
tmp=$(mktemp -d "${TMPDIR:-/tmp}/yomikazu-keyring.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT INT TERM
export HOME="$tmp/home"
export XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS GNOME_KEYRING_CONTROL

# Inside the bus: the keyring, unlocked with an empty password on its standard input (an empty
# line: with no line at all the daemon makes no login keyring), then the test. The daemon leaves
# with the bus when dbus-run-session ends.
dbus-run-session -- sh -c '
    printf "\\n" | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
    "$@"
' keyring "$@"
