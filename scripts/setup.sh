#!/usr/bin/env bash
# Installs the Debian packages a build needs (Debian 12 or 13: no name one of them
# lacks); does nothing when they are there. Usage: scripts/setup.sh run|test
set -euo pipefail

run_packages=(cmake g++ make pkg-config libidn2-dev libxcb1-dev libfontconfig-dev qt6-base-dev qt6-wayland qt6-base-dev-tools libgl-dev xvfb xauth x11-utils x11-xserver-utils
    imagemagick fonts-dejavu-core openbox xdotool python3)
test_packages=("${run_packages[@]}" libgtest-dev googletest libbenchmark-dev clang
    libclang-rt-dev clang-format clang-tidy hyperfine g++-mingw-w64-i686 mingw-w64-i686-dev
    g++-mingw-w64-x86-64 mingw-w64-x86-64-dev wine wine64 wine32:i386 gcc-multilib
    desktop-file-utils appstream lintian dpkg-dev groff-base unzip python3 iproute2 xclip
    weston xwayland at-spi2-core dbus-daemon python3-pyatspi orca speech-dispatcher
    speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins espeak-ng bsdutils python3-xlib
    python3-dbus python3-pytest python3-pytest-timeout python3-dnslib
    shellcheck pyflakes3)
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

# Another program (a desktop's updater, the software centre) may hold the package
# manager's lock for a while: wait for it, saying so, but not for ever.
lock_wait=${NELVANE_LOCK_WAIT:-600}
held='Could not get lock\|Unable to acquire the dpkg frontend lock\|lock was locked by another process'
waiting_for_lock() {
    local errors waited=0 status
    errors=$(mktemp)
    while :; do
        status=0
        sudo_if_needed env LC_ALL=C DEBIAN_FRONTEND=noninteractive "$@" 2>"$errors" || status=$?
        if [ "$status" -eq 0 ] || ! grep -q "$held" "$errors"; then
            cat "$errors" >&2
            rm -f "$errors"
            return "$status"
        fi
        if [ "$waited" -ge "$lock_wait" ]; then
            cat "$errors" >&2
            rm -f "$errors"
            echo "The package manager's lock is still held after $waited s: let that program finish, then try again." >&2
            return 1
        fi
        [ "$waited" -gt 0 ] ||
            echo "Waiting up to $lock_wait s for the package manager's lock: $(grep -m1 "$held" "$errors")"
        sleep 5
        waited=$((waited + 5))
    done
}
# The 32-bit Wine that runs the released Windows program.
if [[ " ${missing[*]} " == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    waiting_for_lock dpkg --add-architecture i386
fi
waiting_for_lock apt-get update -q
[ ${#missing[@]} -eq 0 ] || waiting_for_lock apt-get install -y -q "${missing[@]}"
[ ${#missing_lean[@]} -eq 0 ] || waiting_for_lock apt-get install -y -q --no-install-recommends "${missing_lean[@]}"
