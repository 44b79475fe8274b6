#!/usr/bin/env bash
# Runs the Wine server of $WINEPREFIX with ARGUMENTS (-w waits for it to end,
# -k ends it and its programs): the server beside $WINE, which the runner made
# for its own Wine, or Wine's own where there is none.
# Usage: wineserver.sh ARGUMENT ...
set -euo pipefail
server=$(dirname "${WINE:?}")/wineserver64
[ -x "$server" ] || server=wineserver
exec "$server" "$@"
