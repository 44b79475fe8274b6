# Weston's XWayland chooses its display number while no other one of the run's
# does: from weston's start until its X server listens. It takes a lock file
# whose process has ended for stale, removes it and makes its own; two doing so
# at once may both end on that number, the second having removed the first's
# new lock file. (The tests' X servers need no turn: x_display.sh links each
# one's lock file in whole before the server binds.) Sourced; defines functions
# only. The turn is a lock on a file in the run's temporary directory, held on
# descriptor 9, which the servers started in the turn must not inherit (9>&-).

# Waits for the turn, up to five minutes: each takes a server's start.
take_x_number_turn() {
    exec 9>>"${TMPDIR:-/tmp}/.x-number-turn"
    flock -w 300 9 || { echo "no turn to choose an X display number in 300 s" >&2; return 1; }
}

end_x_number_turn() {
    flock -u 9
    exec 9>&-
}
