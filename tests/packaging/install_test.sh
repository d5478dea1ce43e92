#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the desktop integration as the desktop
# would see it there: a valid launcher entry, and *.kiosk files known as Stallora projects.
# Usage: install_test.sh <cmake> <build dir>
set -euo pipefail
cmake_command=$1
build=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in desktop-file-validate update-mime-database gio; do
    command -v "$tool" >/dev/null || fail "$tool is missing (see scripts/debian-packages.txt)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
share=$prefix/share
project_type=application/x-stallora-project

# A staged install would skip the database update and land somewhere else.
unset DESTDIR
"$cmake_command" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "install into $prefix"; }

desktop=$share/applications/stallora.desktop
[[ -f $desktop ]] || fail "no launcher entry at $desktop"
# Hints and warnings count as failures too: the entry should pass cleanly.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate: $report"
grep -Eq "^MimeType=(.*;)?$project_type;" "$desktop" || fail "the launcher entry does not open $project_type"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f $share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon named $icon"

update-mime-database "$share/mime" >"$work/mime.log" 2>&1 ||
    { cat "$work/mime.log" >&2; fail "update-mime-database"; }

# Ask GLib, as a desktop would, with only the installed data to go on. The content is JSON, so
# without the registration the answer would be a generic text or JSON type.
mkdir -p "$work/home"
echo '{"screens": []}' >"$work/Lobby.kiosk"
type=$(XDG_DATA_DIRS=$share XDG_DATA_HOME=$work/home GIO_USE_VFS=local \
    gio info --attributes=standard::content-type "$work/Lobby.kiosk" |
    sed -n 's/^ *standard::content-type: //p')
[[ $type == "$project_type" ]] || fail "Lobby.kiosk has content type '$type', not $project_type"
grep -qx "$project_type application/json" "$share/mime/subclasses" ||
    fail "$project_type is not registered as a kind of application/json"
echo "PASS"
