#!/usr/bin/env bash
# Makes DIR/wine, a runner for 32-bit Windows programs: Debian's 32-bit Wine,
# natively where the kernel runs 32-bit code, else under a user-mode i386
# emulator fetched from the next Debian release (this one's cannot run Wine).
# --emulated uses the emulator even where it is not needed. Idempotent.
# DIR/wine-kind says which of the two it made, with the versions.
# Usage: tests/wine/setup.sh DIR [--emulated]
set -euo pipefail
dir=$(mkdir -p "$1" && cd "$1" && pwd)
emulated=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
loader=/usr/lib/wine/wine
wineserver=/usr/lib/wine/wineserver64
[ -x "$loader" ] || { echo "no 32-bit Wine at $loader (package wine32:i386)" >&2; exit 1; }

# Debian 13's Wine (10) aborts, in its server and in every program, when TMPDIR
# is set and the user has no runtime directory (/run/user/UID), as root has
# none outside a login session (CI, sudo, a container): there it runs without
# TMPDIR, and keeps its server's directory in /tmp.
without_tmpdir='[ -d "/run/user/$(id -u)" ] || unset TMPDIR'

# DIR/wine runs the 32-bit loader as "$@" says, and DIR/wineserver64 is the server.
write_runner() {
    local runner=$1
    shift
    {
        echo '#!/bin/sh'
        echo '# 32-bit Wine; Wine starts its own child processes through this script too.'
        echo "export WINEARCH=win32 WINESERVER=$wineserver WINELOADERNOEXEC=1"
        echo "$without_tmpdir"
        echo "exec $* \"\$@\""
    } >"$runner.new"
    chmod +x "$runner.new"
    mv "$runner.new" "$runner"
    [ "$runner" = "$dir/wine" ] || ln -sfn "$runner" "$dir/wine"
    printf '#!/bin/sh\n# The Wine server, in the environment the runner gives Wine.\n%s\nexec %s "$@"\n' \
        "$without_tmpdir" "$wineserver" >"$dir/wineserver64.new"
    chmod +x "$dir/wineserver64.new"
    rm -f "$dir/wineserver64"
    mv "$dir/wineserver64.new" "$dir/wineserver64"
}

if [ "$emulated" != --emulated ] && "$loader" --version >/dev/null 2>&1; then
    write_runner "$dir/wine" "$loader"
    echo "32-bit Wine, native: $("$loader" --version)" >"$dir/wine-kind"
    exit 0
fi

# The emulator, from a private apt configuration: no system source, list or pin changes.
qemu=$dir/qemu-i386
if [ ! -x "$qemu" ]; then
    apt=$dir/apt
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
    # The archive this machine's own sources name.
    archive=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
        grep -oE -m1 'https?://[^ ]*/debian/?$' || true)
    echo "deb ${archive:-http://deb.debian.org/debian} trixie main" >"$apt/sources.list"
    options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
        -o APT::Sandbox::User=root -o Debug::NoLocking=1 -q)
    apt-get "${options[@]}" update >/dev/null
    (cd "$apt" && rm -f qemu-user_*.deb && apt-get "${options[@]}" download qemu-user >/dev/null)
    dpkg-deb -x "$apt"/qemu-user_*.deb "$apt/root"
    mv "$apt/root/usr/bin/qemu-i386" "$qemu"
    rm -rf "$apt"
fi

# The emulator leaves a fault's trap number unset; this fills it in for Wine.
# A 64-bit library of the same name keeps the native programs Wine starts
# (its server, the shell) from warning about the 32-bit one.
preload=$dir/preload
mkdir -p "$preload/lib/i386-linux-gnu" "$preload/lib/x86_64-linux-gnu"
gcc -m32 -O2 -Wall -Wextra -Wpedantic -shared -fPIC -o "$preload/lib/i386-linux-gnu/trap_number.so" \
    "$here/trap_number.c" -ldl
gcc -O2 -shared -fPIC -o "$preload/lib/x86_64-linux-gnu/trap_number.so" -x c /dev/null

# Wine starts a child process by the loader's own directory and the name it
# was started by. A copy of the loader, beside the runner and with Wine's
# libraries and data where the loader looks for them, sends every child
# through the runner, and so through the emulator, too.
mkdir -p "$dir/lib/wine" "$dir/share"
cp "$loader" "$dir/lib/wine/wine-loader"
ln -sfn /usr/lib/i386-linux-gnu "$dir/lib/i386-linux-gnu"
ln -sfn /usr/share/wine "$dir/share/wine"
write_runner "$dir/lib/wine/wine" "$qemu" -0 '"$0"' -E "LD_PRELOAD='$preload/\$LIB/trap_number.so'" \
    "$dir/lib/wine/wine-loader"
# Wine 10 starts the server it finds beside the loader, whatever WINESERVER
# names (Wine 8 takes WINESERVER): there, too, it finds the runner's server.
ln -sfn "$dir/wineserver64" "$dir/lib/wine/wineserver"
echo "32-bit Wine, emulated: wine $(dpkg-query -W -f '${Version}' wine32:i386) under $("$qemu" --version | head -1)" >"$dir/wine-kind"
