#!/usr/bin/env bash
# Removes what Wine run without TMPDIR (setup.sh) keeps in /tmp for its servers,
# once every one of those servers has ended: each holds its directory's lock
# file locked while it runs. Waits up to 15 s for them. Usage: remove_server_dirs.sh
set -euo pipefail
[ ! -d "/run/user/$(id -u)" ] || exit 0
mapfile -t locks < <(find /tmp -maxdepth 3 -path '/tmp/*wine*/server-*/lock' -user "$(id -u)" 2>/dev/null)
[ ${#locks[@]} -gt 0 ] || exit 0
python3 - "${locks[@]}" <<'PY'
import fcntl, os, sys, time
pending = sys.argv[1:]
deadline = time.monotonic() + 15
while pending and time.monotonic() < deadline:
    for lock in list(pending):
        with open(lock, "r+") as file:
            try:
                fcntl.lockf(file, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except OSError:
                continue
        pending.remove(lock)
    if pending:
        time.sleep(0.2)
if pending:
    sys.exit("Wine servers still running: " + " ".join(os.path.dirname(p) for p in pending))
PY
for lock in "${locks[@]}"; do
    server=$(dirname "$lock")
    rm -rf "$server"
    rmdir "$(dirname "$server")" 2>/dev/null || true
done
