#!/usr/bin/env bash
# Makes the Debian package from a release build, checks it with lintian (no error), installs it into a
# throw-away root with dpkg, starts the installed game headless there, and removes it again: nothing of
# it may be left but dpkg's own records.
# Usage: package_test.sh BUILD_DIR        (exit 77: a tool from scripts/setup is missing)
set -euo pipefail
build="$(cd "$1" && pwd)"

for tool in cpack dpkg dpkg-deb dpkg-shlibdeps lintian fakeroot; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup installs it)"; exit 77; }
done

mkdir -p "${YEWCREST_TEST_TMP:-${TMPDIR:-/tmp}}"
tmp="$(mktemp -d "${YEWCREST_TEST_TMP:-${TMPDIR:-/tmp}}/package.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

version=$("$build/yewcrest" --version) || fail "yewcrest --version failed"
[[ "$version" =~ ^yewcrest\ ([0-9][0-9A-Za-z.+~]*)$ ]] || fail "--version says '$version', not 'yewcrest VERSION'"
version="${BASH_REMATCH[1]}"

(cd "$build" && cpack -G DEB -B "$tmp/out") >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack failed"; }
deb="$tmp/out/yewcrest_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$tmp/out"; fail "no yewcrest_${version}_amd64.deb"; }

# The control fields: the version is the program's, the libraries come from the binary, the data it
# reads at run time is named too.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = yewcrest ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', yewcrest --version says $version"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is '$(field Architecture)'"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
depends=$(field Depends)
for dep in fonts-dejavu-core espeak-ng-data libc6 libsdl2-2.0-0 libopenal1 libespeak-ng1 libsqlite3-0 libbullet; do
    grep -q "\b$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

# What it holds: the program among the games, the files the desktop reads, the changelog and copyright.
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' >"$tmp/contents"
for f in usr/games/yewcrest usr/share/applications/org.yewcrest.Yewcrest.desktop \
         usr/share/metainfo/org.yewcrest.Yewcrest.metainfo.xml usr/share/man/man6/yewcrest.6.gz \
         usr/share/icons/hicolor/48x48/apps/yewcrest.png usr/share/doc/yewcrest/changelog.gz \
         usr/share/doc/yewcrest/copyright; do
    grep -qx "$f" "$tmp/contents" || fail "the package has no $f"
done
if grep -v '^usr/' "$tmp/contents" | grep -q .; then fail "files outside /usr: $(grep -v '^usr/' "$tmp/contents")"; fi
# The man page and the metainfo tell the same version.
dpkg-deb -x "$deb" "$tmp/unpacked"
zcat "$tmp/unpacked/usr/share/man/man6/yewcrest.6.gz" | grep -q "^\.TH YEWCREST \"6\" \"[^\"]*\" \"yewcrest $version\"" ||
    fail "the man page is not of version $version"
grep -q "<release version=\"$version\"" "$tmp/unpacked/usr/share/metainfo/org.yewcrest.Yewcrest.metainfo.xml" ||
    fail "the metainfo has no release $version"
zcat "$tmp/unpacked/usr/share/doc/yewcrest/changelog.gz" | head -1 | grep -q "^yewcrest ($version) " ||
    fail "the changelog's newest entry is not $version"

# lintian: errors fail the test; warnings are shown.
lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 || true
grep -v '^running with root privileges' "$tmp/lintian.log" || true
if grep -q '^E: ' "$tmp/lintian.log"; then fail "lintian reports errors"; fi

# A throw-away root with an empty dpkg database. Its libraries are the host's, so the dependencies
# are not installed into it; the program runs from there with the host's libraries and fonts.
root="$tmp/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
: >"$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(fakeroot)
dpkg_root() { "${as_root[@]}" dpkg --root="$root" --log=/dev/null --force-not-root --force-depends --force-script-chrootless "$@"; }
dpkg_root --install "$deb" >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; fail "dpkg --install failed"; }
[ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status} ${Version}' yewcrest)" = "install ok installed $version" ] ||
    fail "dpkg does not list yewcrest $version as installed"

game="$root/usr/games/yewcrest"
[ -x "$game" ] || fail "no executable /usr/games/yewcrest in the root"
[ "$("$game" --version)" = "yewcrest $version" ] || fail "the installed game says '$("$game" --version)'"
(cd "$tmp" && env -u YEWCREST_DATA_DIR "$game" --headless --scene 4 --frames 120 --data-dir "$tmp/data") \
    >"$tmp/run.log" 2>&1 || { cat "$tmp/run.log"; fail "the installed game did not run headless"; }
[ -f "$tmp/data/settings.db" ] || fail "the installed game left no settings store"

dpkg_root --purge yewcrest >"$tmp/purge.log" 2>&1 || { cat "$tmp/purge.log"; fail "dpkg --purge failed"; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg' \
       -not -path './var/lib/dpkg/*' | sed 's|^\./||')
[ -z "$left" ] || fail "left after removing the package: $left"
if dpkg-query --admindir="$root/var/lib/dpkg" -W yewcrest >/dev/null 2>&1; then
    fail "dpkg still knows yewcrest after the purge"
fi
echo "package test: yewcrest_${version}_amd64.deb built, lintian-clean, installed, ran and removed"
