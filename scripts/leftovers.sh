# Sourced by the test command: what a run leaves outside the work tree, in /tmp,
# /etc and $HOME, found by comparing their listings before and after it. In
# /tmp only new entries of its own count: what appears inside a directory
# that was there before belongs to whoever made that directory.

# Lists those places, leaving out the work tree. A file that goes away while
# it is being listed (another program's) is no error.
list_outside_places() {
    {
        find /tmp -xdev -mindepth 1 -maxdepth 1 -path "$PWD" -prune -o -print 2>/dev/null
        find /etc "$HOME" -xdev -maxdepth 4 -path "$PWD" -prune -o -print 2>/dev/null
    } | sort
    return 0
}

take_leftovers_snapshot() {
    list_outside_places >"$1"
}

# Prints what is there now and was not in the snapshot.
leftovers_since() {
    list_outside_places | comm -13 "$1" -
}

# Removes what the tools the tests run leave in shared places by design, where
# the run made them and they are empty: the X servers' socket directory, the
# namespaces' configuration directory. (Wine keeps its server where TMPDIR says.)
remove_own_leftovers() {
    local path
    leftovers_since "$1" | grep -xE '/tmp/\.X11-unix|/etc/netns' | while read -r path; do
        rmdir "$path" 2>/dev/null
    done
    return 0
}
