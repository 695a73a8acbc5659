#!/usr/bin/env bash
# Installs the package that package_build made (apt-get install ./….deb), starts the installed
# program as its desktop file does until the sign-in screen has drawn its first frame, checks
# the window against the desktop file, checks that every file the running program maps comes
# with the package or a package it depends on, and --version; then purges the package and
# checks that none of its files is left. The machine is left as it was, also when a step fails.
#   install_package.sh BUILD_DIR WINDOW_COLOURS
set -euo pipefail
build=$(cd "$1" && pwd) window_colours=$2
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "SKIP: $*"
  exit 77
}
command -v apt-get >/dev/null && command -v dpkg-query >/dev/null ||
  skip "apt-get and dpkg are not available; the package is installed on Debian only"
[ "$(id -u)" = 0 ] || skip "installing a package needs root"
deb=$(ls -t "$build"/package/*.deb 2>/dev/null | head -n 1) || true
[ -n "$deb" ] || { echo "FAIL: no package in $build/package (package_build makes it)"; exit 1; }
package=$(dpkg-deb --field "$deb" Package)
# Installed, half installed or with its configuration left: anything but unknown to dpkg.
on_machine() {
  local status
  status=$(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null) &&
    [ "$status" != not-installed ]
}
if on_machine; then
  skip "$package is already on this machine; this test would replace it and then remove it"
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$@"
fi

work=$(mktemp -d)
app_pid=
cleanup() {
  if [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  if on_machine; then
    echo "cleanup: purging $package"
    apt-get purge -y -q "$package" >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() {
  echo "FAIL: $*"
  exit 1
}
# Waits up to 120 s for a command to succeed; fails if the program ends meanwhile.
wait_until() {
  local what=$1
  shift
  for _ in $(seq 1 240); do
    "$@" && return 0
    kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log"; fail "the program ended before $what"; }
    sleep 0.5
  done
  cat "$work/app.log"
  fail "no $what within 120 s"
}

# Everything it depends on is already here (scripts/bootstrap): installing adds only the package.
others=$(apt-get install --simulate --no-install-recommends "$deb" | sed -n 's/^Inst \([^ ]*\).*/\1/p' | grep -vx "$package" || true)
[ -z "$others" ] || fail "installing would also bring: $others (scripts/bootstrap installs them)"
apt-get install -y -q --no-install-recommends "$deb" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "apt-get install failed"; }
dpkg-query --listfiles "$package" | while read -r path; do
  [ -d "$path" ] || echo "$path"
done >"$work/files"
echo "installed $(wc -l <"$work/files") files"

desktop=$(grep '^/usr/share/applications/.*\.desktop$' "$work/files")
command=$(sed -n 's/^Exec=//p' "$desktop")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
version=$(dpkg-query --show --showformat='${Version}' "$package")

answer=$(env -u DISPLAY -u WAYLAND_DISPLAY $command --version) || fail "--version failed"
[ "$answer" = "Korvane Desktop $version" ] || fail "--version says '$answer', the package is $version"

# The program starts as the launcher starts it, with a home of its own.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
  XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/runtime" \
  $command >"$work/app.log" 2>&1 &
app_pid=$!

find_window() {
  window=$(xwininfo -root -tree | awk '/"Korvane": \(/ { print $1; exit }')
  [ -n "$window" ] && xwininfo -id "$window" | grep -q 'Map State: IsViewable'
}
wait_until "window titled Korvane" find_window
first_frame() { (($(XDG_RUNTIME_DIR="$work/runtime" "$window_colours" "$window") > 32)); }
wait_until "first frame of the sign-in screen" first_frame
echo "window $window shows the sign-in screen"

xprop -id "$window" WM_CLASS | grep -qF "\"$wm_class\"" ||
  fail "the window's class ($(xprop -id "$window" WM_CLASS)) is not the desktop file's StartupWMClass $wm_class"
xprop -id "$window" -len 8 _NET_WM_ICON | grep -q 'Icon (' || fail "the window has no icon"

# Libraries, plugins, QML modules and fonts: each must come with a package this one depends on.
awk '$6 ~ /^\/usr\// { print $6 }' "/proc/$app_pid/maps" | sort -u >"$work/mapped"
unlisted=$(python3 "$here/unlisted_owners.py" "$package" <"$work/mapped") ||
  fail "the running program uses files of packages $package does not depend on: $unlisted"
echo "the program maps $(wc -l <"$work/mapped") files, all from its dependencies"

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

apt-get purge -y -q "$package" >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "apt-get purge failed"; }
! on_machine || fail "dpkg still has $package after the purge"
left=$(while read -r path; do [ -e "$path" ] || [ -L "$path" ] && echo "$path"; done <"$work/files" || true)
[ -z "$left" ] || fail "left behind after the purge: $left"
echo "installed, started and removed without a trace"
