#!/usr/bin/env bash
# Checks the Debian package as a user gets it: lintian finds no error and
# no warning; it
# installs (dpkg -i as root, else dpkg -x into a temporary root); the
# installed program runs from an empty folder through a key script to the
# menu and the farewell, answers --help and --version; its manual renders
# without a warning; its desktop entry and metainfo validate; and after
# dpkg -r nothing it installed is left.
#
#     tools/check-package.sh BUILD_DIRECTORY
set -euo pipefail
build=${1:-build}
shopt -s nullglob
debs=("$build"/zembriol_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
    echo "check-package: expected one zembriol_*.deb in $build, found ${#debs[@]}" >&2
    exit 1
fi
deb=$(realpath "${debs[0]}")
work=$(mktemp -d)
installed_by_dpkg=false
cleanup() {
    if $installed_by_dpkg; then
        dpkg_locked -r zembriol >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

passed=0
failed=0
check() {
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
        echo "ok: $name"
    else
        failed=$((failed + 1))
        echo "FAILED: $name"
    fi
}

# dpkg itself does not wait for a lock that another installation holds.
dpkg_locked() {
    local output
    for _ in $(seq 120); do
        if output=$(dpkg "$@" 2>&1); then
            printf '%s\n' "$output"
            return 0
        fi
        if ! grep -q 'lock' <<<"$output"; then
            printf '%s\n' "$output" >&2
            return 1
        fi
        sleep 5
    done
    printf '%s\n' "$output" >&2
    return 1
}

# Every path the package holds, as / would show it.
package_paths() {
    dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^/\?$'
}

no_lintian_error() {
    lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges'
    return "${PIPESTATUS[0]}"
}
check "lintian reports no error or warning" no_lintian_error

already_installed() { dpkg-query -W -f='${Status}' zembriol 2>/dev/null | grep -q 'ok installed'; }
if [ "$(id -u)" -eq 0 ] && ! already_installed; then
    root=
    package_paths | while read -r path; do [ -e "$path" ] && echo "$path"; done | sort >"$work/before" || true
    installed_by_dpkg=true # from here on, a failure still removes what got in
    dpkg_locked -i "$deb" >/dev/null
else
    echo "check-package: not root, or a zembriol package is installed already: the package is unpacked"
    echo "check-package: with dpkg -x into a temporary root, and installing and removing it is skipped"
    root=$work/root
    dpkg -x "$deb" "$root"
fi
program=$root/usr/bin/zembriol
window_module=$root/usr/lib/zembriol/zembriol-window.so

# Nothing of this tree at run time: no run path, every library the system's.
source=$(realpath "$(dirname "$0")/..")
needs_nothing_from_the_tree() {
    local file
    for file in "$program" "$window_module"; do
        ! readelf -d "$file" | grep -q -e RPATH -e RUNPATH &&
            ! ldd "$file" | grep -q -e 'not found' -e "$source" -e "$(realpath "$build")" || return 1
    done
}
check "the installed program needs nothing from the source or build tree" needs_nothing_from_the_tree

# From an empty folder, with nothing of this tree in reach: the title, the
# menu (snap), X, the farewell (snap), a key to end.
mkdir "$work/empty" "$work/pictures"
cat >"$work/keys" <<'EOF'
key Space
snap menu
type X
key Enter
snap farewell
key Space
EOF
runs_to_the_farewell() {
    (cd "$work/empty" && env -i PATH=/usr/bin:/bin HOME="$work/empty" ZEMBRIOL_DISPLAY=headless \
        ZEMBRIOL_KEYS="$work/keys" ZEMBRIOL_SNAPSHOTS="$work/pictures" \
        script -qec "$program" /dev/null </dev/null >"$work/run.out" 2>&1) || return 1
    grep -q 'ENTER YOUR CHOICE' "$work/pictures/menu.txt" &&
        grep -q 'THANK YOU FOR USING THE ZEMBRIOL' "$work/pictures/farewell.txt" &&
        [ -z "$(ls -A "$work/empty")" ]
}
check "the installed program runs to the menu and the farewell with status 0" runs_to_the_farewell

# The window display's libraries only for the window: the program itself
# needs no SDL, and it finds and loads its module where it is installed (no
# display to open here, so it says so and goes on headless).
loads_window_only_when_asked() {
    ! ldd "$program" | grep -q -e libSDL2 -e libX11 &&
        (cd "$work/empty" && env -i PATH=/usr/bin:/bin HOME="$work/empty" ZEMBRIOL_DISPLAY=window \
            "$program" </dev/null >/dev/null 2>"$work/window.err") &&
        grep -q 'the window display cannot be opened; using the headless display' "$work/window.err" ||
        { cat "$work/window.err"; return 1; }
}
check "the window display's module loads from where it is installed; the program needs no SDL" \
    loads_window_only_when_asked

# libpng is opened for the first picture, so it is not among the program's
# own libraries; the package still depends on it, and SDL and X are only
# recommended.
names_its_libraries() {
    dpkg-deb -f "$deb" Depends | grep -q 'libpng16-16' &&
        ! dpkg-deb -f "$deb" Depends | grep -q -e libsdl2 -e libx11 &&
        dpkg-deb -f "$deb" Recommends | grep -q 'libsdl2' || { dpkg-deb -f "$deb" Depends Recommends; return 1; }
}
check "Depends holds libpng, Recommends SDL and X" names_its_libraries

answers_help() { "$program" --help >"$work/help" && grep -q '^Usage: zembriol' "$work/help"; }
check "--help" answers_help
answers_version() { [ "$("$program" --version | head -n 1)" = "zembriol $(dpkg-deb -f "$deb" Version)" ]; }
check "--version" answers_version
refuses_other_arguments() {
    local status=0
    "$program" --bogus 2>/dev/null || status=$?
    [ "$status" -eq 2 ]
}
check "another argument: status 2" refuses_other_arguments

manual_renders() {
    man --warnings -l "$root/usr/share/man/man1/zembriol.1.gz" >"$work/manual" 2>"$work/manual.err" &&
        [ ! -s "$work/manual.err" ] && grep -q 'EXIT STATUS' "$work/manual" || { cat "$work/manual.err"; return 1; }
}
check "man --warnings renders the manual with nothing on standard error" manual_renders
check "desktop-file-validate" desktop-file-validate "$root"/usr/share/applications/*.desktop
check "appstreamcli validate --no-net" appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
icons_have_their_sizes() {
    for size in 16 32 48 64 128 256; do
        file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/zembriol.png" |
            grep -q "PNG image data, $size x $size" || return 1
    done
}
check "the icons are PNG at 16 to 256 pixels" icons_have_their_sizes

if $installed_by_dpkg; then
    # What dpkg -L lists before the removal against the file system after:
    # only what was there before the package is still there.
    dpkg -L zembriol | grep -v '^/\.$' | sort >"$work/listed"
    dpkg_locked -r zembriol >/dev/null
    installed_by_dpkg=false
    nothing_left() {
        local left
        left=$(while read -r path; do [ -e "$path" ] && echo "$path"; done <"$work/listed" | comm -23 - "$work/before")
        [ -z "$left" ] || { echo "left after dpkg -r: $left"; return 1; }
    }
    check "after dpkg -r nothing the package installed is left" nothing_left
fi

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
