#!/usr/bin/env bash
# Installs a build into a fresh prefix as a user would, starts the installed game headless
# from somewhere else, checks what the desktop reads (desktop entry, icons, AppStream
# metadata, man page) with the distribution's own validators, then uninstalls it from the
# install manifest and checks nothing is left.
# Usage: install_test.sh BUILD_DIR        (exit 77: a tool from scripts/setup is missing)
set -euo pipefail
build="$(cd "$1" && pwd)"
app=org.yewcrest.Yewcrest

for tool in desktop-file-validate appstreamcli help2man; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup installs it)"; exit 77; }
done

mkdir -p "${YEWCREST_TEST_TMP:-${TMPDIR:-/tmp}}"
tmp="$(mktemp -d "${YEWCREST_TEST_TMP:-${TMPDIR:-/tmp}}/install.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
fail() { echo "install test: $*" >&2; exit 1; }

# The component's own manifest, so a user's install_manifest.txt from a real install is left alone.
cmake --install "$build" --prefix "$prefix" --component yewcrest >"$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install failed"; }
manifest="$build/install_manifest_yewcrest.txt"

for f in bin/yewcrest share/applications/$app.desktop share/metainfo/$app.metainfo.xml share/man/man6/yewcrest.6.gz \
         share/doc/yewcrest/README.md share/doc/yewcrest/copyright share/doc/yewcrest/changelog.gz; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/yewcrest" ] || fail "bin/yewcrest is not executable"

# Every icon size is a PNG of that size (width and height are the big-endian words at bytes 16 and 20).
for size in 16 24 32 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/yewcrest.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$icon is ${w}x${h}"
done

desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$app.metainfo.xml" || fail "appstreamcli validate"
# The entry starts the installed program and names an installed icon.
grep -qx "Exec=yewcrest" "$prefix/share/applications/$app.desktop" || fail "the desktop entry does not start yewcrest"
icon_name=$(sed -n 's/^Icon=//p' "$prefix/share/applications/$app.desktop")
[ -f "$prefix/share/icons/hicolor/48x48/apps/$icon_name.png" ] || fail "the desktop entry's icon '$icon_name' is not installed"

# The man page is the --help text: every option of --help is in it.
man6="$tmp/yewcrest.6"
zcat "$prefix/share/man/man6/yewcrest.6.gz" >"$man6" || fail "the man page is not gzipped"
grep -q "^\.TH YEWCREST \"6\" \"[^\"]*\" \"$("$prefix/bin/yewcrest" --version)\"" "$man6" ||
    fail "the man page has no title line naming the version"
"$prefix/bin/yewcrest" --help | grep -o -- '--[a-z-]*' | sort -u | while read -r option; do
    grep -qF -- "$(sed 's/-/\\-/g' <<<"$option")" "$man6" || fail "the man page does not mention $option"
done

# The installed game runs on its own, from another folder, with a data folder of its own.
(cd "$tmp" && env -u YEWCREST_DATA_DIR "$prefix/bin/yewcrest" --headless --scene 4 --frames 120 --data-dir "$tmp/data") \
    >"$tmp/run.log" 2>&1 || { cat "$tmp/run.log"; fail "the installed game did not run headless"; }
[ -f "$tmp/data/settings.db" ] || fail "the installed game left no settings store"

# Uninstalling: remove what the manifest lists; nothing is left but empty folders.
[ -f "$manifest" ] || fail "no $manifest"
xargs -d '\n' rm -f <"$manifest"
left=$(find "$prefix" -type f | sed "s|^$prefix/||")
[ -z "$left" ] || fail "left after uninstalling: $left"
rm -f "$manifest"
echo "install test: installed, ran, validated and uninstalled"
