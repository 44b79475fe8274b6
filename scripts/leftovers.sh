# Sourced by the test command: what a run leaves outside the work tree, in /tmp,
# /etc, /run/netns and $HOME, found by comparing their listings before and
# after it. In /tmp only new entries of its own count: what appears inside a
# directory that was there before belongs to whoever made that directory.
# What an installed package owns is the package's (an install beside the run
# puts files in /etc), and so are other programs' network namespaces.

# Lists those places, leaving out the work tree. A file that goes away while
# it is being listed (another program's) is no error.
list_outside_places() {
    {
        find /tmp -xdev -mindepth 1 -maxdepth 1 -path "$PWD" -prune -o -print 2>/dev/null
        find /etc "$HOME" -xdev -maxdepth 4 -path "$PWD" -prune -o -print 2>/dev/null
        find /run -maxdepth 1 -name netns 2>/dev/null
    } | sort
    return 0
}

take_leftovers_snapshot() {
    list_outside_places >"$1"
}

# Every path an installed package owns, and the links dpkg keeps for their
# alternatives (/etc/alternatives is update-alternatives' own).
packaged_paths() {
    {
        cat /var/lib/dpkg/info/*.list 2>/dev/null
        find /etc/alternatives -mindepth 1 2>/dev/null
    } | sort -u
}

# Prints what is there now, was not in the snapshot, and is the run's: no
# package's, and no other program's network namespace.
leftovers_since() {
    list_outside_places | comm -13 "$1" - | comm -23 - <(packaged_paths) |
        awk -F/ '!($2 == "etc" && $3 == "netns" && NF >= 4 && $4 !~ /^nelvane-/)' |
        foreign_namespaces_directory_left_out
    return 0
}

# /etc/netns made while the run went on holds another program's namespace too: theirs.
foreign_namespaces_directory_left_out() {
    if [ -n "$(find /etc/netns -mindepth 1 -maxdepth 1 ! -name 'nelvane-*' 2>/dev/null)" ]; then
        grep -vx /etc/netns
    else
        cat
    fi
}

# Removes what the tools the tests run leave in shared places by design, where
# the run made them and they are empty: the X servers' socket directory, the
# namespaces' configuration directory and their mount point. (Wine keeps its
# server where TMPDIR says.)
remove_own_leftovers() {
    local path
    leftovers_since "$1" | grep -xE '/tmp/\.X11-unix|/etc/netns|/run/netns' | while read -r path; do
        [ "$path" != /run/netns ] || umount /run/netns 2>/dev/null
        rmdir "$path" 2>/dev/null
    done
    return 0
}
