#!/usr/bin/env bash
# Prints where the Wine prefix's temporary directory (%TEMP%) is, as Wine itself
# says: C:\users\NAME\Temp under Wine 8, ...\AppData\Local\Temp under Wine 10.
# Asked once and kept in the prefix, as a path inside it, so that a copy of the
# prefix finds its own.
set -euo pipefail
known=${WINEPREFIX:?}/temp-directory
if [ ! -s "$known" ]; then
    windows=$("${WINE:?}" cmd /c echo %TEMP% | tr -d '\r')
    unix=$("$WINE" winepath -u "$windows" | tr -d '\r')
    [ -d "$unix" ] || { echo "Wine's %TEMP%, $windows, is no directory: $unix" >&2; exit 1; }
    unix=${unix%/}
    [[ $unix == "$WINEPREFIX"/* ]] || { echo "Wine's %TEMP%, $unix, is outside $WINEPREFIX" >&2; exit 1; }
    echo "${unix#"$WINEPREFIX"/}" >"$known"
fi
echo "$WINEPREFIX/$(cat "$known")"
