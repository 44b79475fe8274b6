# One X server of the run's at a time chooses its display number: from its
# start until its number is claimed by a lock file (x_display.sh), or until
# weston's XWayland listens. XWayland chooses by lock files alone and, where
# a failed bind's error is lost (no tzdata), stays on a number another server
# has just bound. Sourced; defines functions only. The turn is a lock on a file
# in the run's temporary directory, held on descriptor 9, which the servers
# started in the turn must not inherit (9>&-).

# Waits for the turn, up to five minutes: each takes a server's start.
take_x_number_turn() {
    exec 9>>"${TMPDIR:-/tmp}/.x-number-turn"
    flock -w 300 9 || { echo "no turn to choose an X display number in 300 s" >&2; return 1; }
}

end_x_number_turn() {
    flock -u 9
    exec 9>&-
}
