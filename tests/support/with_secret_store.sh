#!/bin/sh
# Runs a test on the current session bus beside a Secret Service of its own: gnome-keyring with a
# fresh, unlocked keyring in a temporary home. Usage: with_secret_store.sh TEST [ARGS...]
set -eu
home=$(mktemp -d)
trap 'kill "${GNOME_KEYRING_PID:-}" 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The unlock password creates the default keyring without asking anyone.
eval "$(printf 'test' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_PID
"$@"
