#!/usr/bin/env bash
# Runs COMMAND on a KDE Plasma desktop whose general font is PERCENT of
# Plasma's default 10 points, set where Plasma keeps it: a kdeglobals in a
# settings directory of the run's own. The command learns the percentage
# from NELVANE_TEST_TEXT_PERCENT.
# Usage: with_desktop_font.sh PERCENT COMMAND [ARGUMENT ...]
set -euo pipefail
percent=$1
shift
config=$(mktemp -d "${TMPDIR:-/tmp}/desktop.XXXXXX")
trap 'rm -rf "$config"' EXIT
points=$(awk -v p="$percent" 'BEGIN { print p / 10 }')
printf '[General]\nfont=Noto Sans,%s,-1,5,50,0,0,0,0,0\n' "$points" >"$config/kdeglobals"
XDG_CONFIG_HOME=$config XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 \
    NELVANE_TEST_TEXT_PERCENT=$percent "$@"
