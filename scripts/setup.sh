#!/usr/bin/env bash
# Installs the Debian packages a build needs; does nothing when they are there.
# Usage: scripts/setup.sh run|test
set -euo pipefail

run_packages=(cmake g++ make pkg-config libidn2-dev libxcb1-dev qt6-base-dev qt6-wayland qt6-base-dev-tools libgl-dev xvfb xauth x11-utils x11-xserver-utils
    imagemagick fonts-dejavu-core openbox xdotool python3)
test_packages=("${run_packages[@]}" libgtest-dev googletest libbenchmark-dev clang
    libclang-rt-14-dev clang-format clang-tidy hyperfine g++-mingw-w64-i686 mingw-w64-i686-dev
    g++-mingw-w64-x86-64 mingw-w64-x86-64-dev wine wine64 wine32:i386 gcc-multilib
    desktop-file-utils appstream lintian dpkg-dev groff-base unzip python3 iproute2 xclip
    weston xwayland tesseract-ocr tesseract-ocr-eng at-spi2-core dbus-daemon python3-pyatspi)
# Wanted for one tool each, without the many packages they recommend:
# hardening-check; KWin with Plasma's frame, headless.
lean_test_packages=(devscripts kwin-wayland kwin-style-breeze)

lean=()
case "${1:-}" in
run) wanted=("${run_packages[@]}") ;;
test) wanted=("${test_packages[@]}") lean=("${lean_test_packages[@]}") ;;
*) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

not_installed() {
    local package status
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [ "$status" = "install ok installed" ] || echo "$package"
    done
}
mapfile -t missing < <(not_installed "${wanted[@]}")
mapfile -t missing_lean < <(not_installed ${lean[@]+"${lean[@]}"})
[ ${#missing[@]} -eq 0 ] && [ ${#missing_lean[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]} ${missing_lean[*]}"
# The 32-bit Wine that runs the released Windows program.
if [[ " ${missing[*]} " == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    sudo_if_needed dpkg --add-architecture i386
fi
sudo_if_needed apt-get update -q
apt_install() { sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$@"; }
[ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"
[ ${#missing_lean[@]} -eq 0 ] || apt_install --no-install-recommends "${missing_lean[@]}"
