#!/usr/bin/env bash
# Installs the Debian packages that are missing: with "run" (the default)
# what building and running the program needs, with "package" that and
# what making its Debian package adds, with "test" that and what the tests,
# fuzzers and benchmarks add, with "web" that and what the web build and
# its browser test need.
set -euo pipefail

run_packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libx11-dev libpng-dev zlib1g-dev console-setup-linux
)
test_packages=(
    clang libclang-rt-14-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev clang-tidy clang-format
    xvfb x11-apps x11-utils x11-xkb-utils xdotool xclip xsel openbox libxtst-dev libvterm-dev tmux strace kbd
    lintian desktop-file-utils appstream man-db file dpkg-dev libreoffice-calc-nogui
)

# dpkg-shlibdeps (dpkg-dev, which build-essential brings) names the
# libraries the package needs; CPack asks file(1) which files are programs.
package_packages=(dpkg-dev file)

case "${1:-run}" in
run) packages=("${run_packages[@]}") ;;
package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
# npm comes with some builds of nodejs; Debian's own npm package only where
# it did not.
web)
    packages=("${run_packages[@]}" emscripten chromium nodejs)
    command -v npm >/dev/null 2>&1 || packages+=(npm)
    ;;
*)
    echo "usage: $0 [run|package|test|web]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
else
    echo "These packages are missing and I cannot install them without root:" >&2
    echo "  ${missing[*]}" >&2
    echo "Install them (apt-get install ${missing[*]}) and run make again." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q </dev/null
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
