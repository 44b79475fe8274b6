#!/usr/bin/env bash
# Runs a Windows program under $WINE with the system set to DPI dots per inch,
# and sets it back to 96 afterwards. The density is read when Wine's session
# starts: the server of the one before is waited for.
# Usage: at_density.sh DPI PROGRAM [ARGUMENT ...]
set -euo pipefail
dpi=$1
shift
set_density() {
    "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
    bash "$(dirname "$0")/../wine/wineserver.sh" -w
}
trap 'set_density 96' EXIT
set_density "$dpi"
"$WINE" "$@"
