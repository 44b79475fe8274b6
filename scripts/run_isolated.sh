#!/usr/bin/env bash
# Runs a command so that what it writes outside the work tree is its own and
# can be listed afterwards (scripts/leftovers.sh), however busy the machine is.
# As root, in a mount namespace of its own: /tmp is DIR/tmp, and /etc and $HOME
# are overlays whose upper layers, DIR/etc and DIR/home, take its writes; what
# other programs write to the real ones meanwhile is not its, and what it
# writes never reaches them. A work tree under /tmp or $HOME stays the real one.
# Without root: $HOME is DIR/home; /tmp is the machine's.
# Usage: run_isolated.sh DIR COMMAND [ARGUMENT ...]
set -euo pipefail
dir=$1
shift

if [ "${1:-}" = --inside ]; then
    shift
    tree=$PWD
    mkdir -p "$dir/tmp" "$dir/etc" "$dir/home" "$dir/.work-etc" "$dir/.work-home"
    chmod 1777 "$dir/tmp"
    # Held open, DIR and the work tree are reached as they are while the
    # places that may hold them are covered (mount must not turn the held
    # descriptors back into path names, which by then name the covered places).
    exec 3<"$dir" 4<"$tree"
    real=/proc/self/fd
    mount -t overlay overlay -o "lowerdir=/etc,upperdir=$real/3/etc,workdir=$real/3/.work-etc" /etc
    mount -t overlay overlay \
        -o "lowerdir=$HOME,upperdir=$real/3/home,workdir=$real/3/.work-home" "$HOME"
    mount --no-canonicalize --bind "$real/3/tmp" /tmp
    if [[ $tree == /tmp/* || $tree == "$HOME"/* ]]; then
        mkdir -p "$tree"
        mount --no-canonicalize --bind "$real/4" "$tree"
    fi
    exec 3<&- 4<&-
    cd "$tree"
    exec "$@"
fi

if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
    rm -rf "$dir"
    mkdir -p "$dir"
    exec unshare --mount --propagation private bash "$0" "$dir" --inside "$@"
fi

mkdir -p "$dir/home"
HOME=$dir/home exec "$@"
