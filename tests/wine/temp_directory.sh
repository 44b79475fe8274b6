#!/usr/bin/env bash
# Prints where the Wine prefix's temporary directory (%TEMP%) is, as Wine itself
# says: C:\users\NAME\Temp under Wine 8, ...\AppData\Local\Temp under Wine 10.
# Asked once and kept in the prefix.
set -euo pipefail
known=${WINEPREFIX:?}/temp-directory
if [ ! -s "$known" ]; then
    windows=$("${WINE:?}" cmd /c echo %TEMP% | tr -d '\r')
    unix=$("$WINE" winepath -u "$windows" | tr -d '\r')
    [ -d "$unix" ] || { echo "Wine's %TEMP%, $windows, is no directory: $unix" >&2; exit 1; }
    echo "${unix%/}" >"$known"
fi
cat "$known"
