# Sourced by the test command: what a run made by scripts/run_isolated.sh in
# DIR left outside the work tree. As root that is exactly what it wrote: the
# upper layers over /etc and $HOME, and its own /tmp; without root, its new
# entries in /tmp (its $HOME was DIR/home, and /etc is not writable). Both ways,
# /run/netns when the run made it.

# Whether the run in DIR had a mount namespace with overlays of its own.
isolated() { [ "$(id -u)" -eq 0 ] && [ -d "$1/etc" ]; }

# Taken before the run: what is there already.
take_leftovers_snapshot() {
    {
        [ "$(id -u)" -eq 0 ] || find /tmp -mindepth 1 -maxdepth 1 -user "$(id -u)" 2>/dev/null
        find /run -maxdepth 1 -name netns 2>/dev/null
    } | sort >"$1"
    return 0
}

# Lists an upper layer's entries by the paths they cover: a directory only
# when the real place had none (else it was only copied up for what is in it),
# and a removed file as the overlay marks it, a character device.
upper_layer_entries() {
    local upper=$1 place=$2 entry path
    [ -d "$upper" ] || return 0
    find "$upper" -mindepth 1 | while read -r entry; do
        path=$place${entry#"$upper"}
        if [ -c "$entry" ]; then
            echo "$path (removed)"
        elif [ ! -d "$entry" ] || [ -L "$entry" ] || [ ! -d "$path" ]; then
            echo "$path"
        fi
    done
}

# The run's own /tmp, leaving out the directories that hold a work tree under /tmp.
own_tmp_entries() {
    local tmp=$1 entry
    find "$tmp" -mindepth 1 -maxdepth 1 | while read -r entry; do
        [[ $PWD == "/tmp/${entry#"$tmp"/}" || $PWD == "/tmp/${entry#"$tmp"/}"/* ]] ||
            echo "/tmp/${entry#"$tmp"/}"
    done
}

# Prints what the run left, one path a line.
leftovers_since() {
    local snapshot=$1 dir=$2
    {
        if isolated "$dir"; then
            upper_layer_entries "$dir/etc" /etc
            upper_layer_entries "$dir/home" "$HOME"
            own_tmp_entries "$dir/tmp"
        else
            find /tmp -mindepth 1 -maxdepth 1 -user "$(id -u)" 2>/dev/null | sort | comm -13 "$snapshot" -
        fi
        netns_made_by_run | comm -13 "$snapshot" -
    } | sort
    return 0
}

# /run/netns, unless it is a mount point out here: the run's namespaces are
# mounted in its own mount namespace, so such a one is another program's.
netns_made_by_run() {
    [ ! -d /run/netns ] || mountpoint -q /run/netns || echo /run/netns
}

# Where the run's write to PATH went.
stored_at() {
    local path=$1 dir=$2
    if isolated "$dir"; then
        case $path in
        /etc/*) path=$dir/etc/${path#/etc/} ;;
        /tmp/*) path=$dir/tmp/${path#/tmp/} ;;
        "$HOME"/*) path=$dir/home/${path#"$HOME"/} ;;
        esac
    fi
    echo "$path"
}

# Removes what the tools the tests run leave in shared places by design, where
# the run made them and they are empty: the X servers' socket directory, the
# namespaces' configuration directory and their mount point.
remove_own_leftovers() {
    local snapshot=$1 dir=$2 path
    leftovers_since "$snapshot" "$dir" | grep -xE '/tmp/\.X11-unix|/etc/netns|/run/netns' |
        while read -r path; do
            rmdir "$(stored_at "$path" "$dir")" 2>/dev/null
        done
    return 0
}
