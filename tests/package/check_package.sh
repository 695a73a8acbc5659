#!/usr/bin/env bash
# Makes the Debian package from this build tree (scripts/package) and checks it without
# installing it: lintian finds no error, the desktop file and the metainfo validate, the icon is
# there in every size, the program answers --version and --help without a display, and the QML
# modules and fonts the app's views use come with packages it depends on.
#   check_package.sh BUILD_DIR SOURCE_DIR QMLIMPORTSCANNER QML_IMPORT_DIR
set -euo pipefail
build=$1 source=$2 scanner=$3 qml_dir=$4
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v dpkg-deb >/dev/null; then
  echo "SKIP: dpkg-deb is not available; the Debian package is made and checked on Debian only"
  exit 77
fi
for tool in lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/bootstrap installs it)"; exit 1; }
done

deb=$(KORVANE_BUILD_DIR="$build" bash "$source/scripts/package" | tail -n 1)
echo "package: $deb"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Errors fail; warnings are shown.
lintian --fail-on error "$deb" || fail "lintian reports errors"

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb --extract "$deb" "$contents"
desktop=$(ls "$contents"/usr/share/applications/*.desktop)
app_id=$(basename "$desktop" .desktop)
desktop-file-validate "$desktop" || fail "the desktop file does not validate"
appstreamcli validate --no-net "$contents/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo does not validate"

icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$app_id" ] || fail "the desktop file's icon is '$icon', not the app id $app_id"
icons="$contents/usr/share/icons/hicolor"
[ -f "$icons/scalable/apps/$icon.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
  png="$icons/${size}x${size}/apps/$icon.png"
  if [ ! -f "$png" ]; then
    fail "no ${size} px icon"
  elif [ "$(python3 -c 'import struct,sys; print("%dx%d" % struct.unpack(">II", open(sys.argv[1], "rb").read()[16:24]))' "$png")" != "${size}x${size}" ]; then
    fail "the ${size} px icon has another size"
  fi
done

version=$(dpkg-deb --field "$deb" Version)
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
program="$contents/usr/bin/${exec_line%% *}"
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version) || fail "--version failed"
[ "$answer" = "Korvane Desktop $version" ] || fail "--version says '$answer', the package is $version"
help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help) || fail "--help failed"
grep -q -- '--version' <<<"$help" || fail "--help does not list --version"

# Library scanning sees neither the QML modules behind the views' imports nor the fonts they
# name by family: the package must depend on their packages itself.
depends=$(dpkg-deb --field "$deb" Depends)
modules=$("$scanner" -rootPath "$source/src" -importPath "$qml_dir" |
  python3 -c 'import json, sys; print("\n".join(m["path"] + "/qmldir" for m in json.load(sys.stdin) if "path" in m))')
unlisted=$(python3 "$here/unlisted_owners.py" "$depends" <<<"$modules") ||
  fail "the package does not depend on the QML modules of: $unlisted"
while read -r family; do
  font=$(fc-match --format='%{file}' "$family")
  case "$family" in
    monospace | sans-serif | serif) ;; # any font of the kind will do
    *) fc-match --format='%{family}' "$family" | grep -qF "$family" ||
      { fail "no font of the family '$family' is installed"; continue; } ;;
  esac
  unlisted=$(python3 "$here/unlisted_owners.py" "$depends" <<<"$font") ||
    fail "the package does not depend on the font '$family' of: $unlisted"
done < <(grep -rhoP 'font\.family:\s*"\K[^"]+' --include='*.qml' "$source/src" | sort -u)

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the package checks out"
