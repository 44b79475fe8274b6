#!/usr/bin/env bash
# Runs COMMAND in a session of DESKTOP (kde, gnome, ubuntu, budgie, cinnamon)
# whose general font is PERCENT of that desktop's default, with the session
# variables that desktop's session sets and the font where Qt's theme for it
# reads it: Plasma's kdeglobals, or GTK's settings for the GTK-based desktops
# (which their settings daemons hand to GTK), in a settings directory of the
# run's own. The command learns the percentage from NELVANE_TEST_TEXT_PERCENT
# and the font's points from NELVANE_TEST_FONT_POINTS.
# Usage: with_desktop_font.sh DESKTOP PERCENT COMMAND [ARGUMENT ...]
set -euo pipefail
desktop=$1 percent=$2
shift 2
case $desktop in
kde) session=(XDG_CURRENT_DESKTOP=KDE XDG_SESSION_DESKTOP=KDE DESKTOP_SESSION=plasma
    KDE_FULL_SESSION=true KDE_SESSION_VERSION=5) default=10 face="Noto Sans" ;;
gnome) session=(XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome DESKTOP_SESSION=gnome)
    default=11 face=Cantarell ;;
ubuntu) session=(XDG_CURRENT_DESKTOP=ubuntu:GNOME XDG_SESSION_DESKTOP=ubuntu
    DESKTOP_SESSION=ubuntu) default=11 face=Ubuntu ;;
budgie) session=(XDG_CURRENT_DESKTOP=Budgie:GNOME XDG_SESSION_DESKTOP=budgie-desktop
    DESKTOP_SESSION=budgie-desktop) default=11 face=Cantarell ;;
cinnamon) session=(XDG_CURRENT_DESKTOP=X-Cinnamon XDG_SESSION_DESKTOP=cinnamon
    DESKTOP_SESSION=cinnamon) default=9 face=Sans ;;
*) echo "unknown desktop: $desktop" >&2; exit 2 ;;
esac
config=$(mktemp -d "${TMPDIR:-/tmp}/desktop.XXXXXX")
trap 'rm -rf "$config"' EXIT
points=$(awk -v p="$percent" -v d="$default" 'BEGIN { print p * d / 100 }')
if [ "$desktop" = kde ]; then
    printf '[General]\nfont=%s,%s,-1,5,50,0,0,0,0,0\n' "$face" "$points" >"$config/kdeglobals"
else
    mkdir "$config/gtk-3.0"
    printf '[Settings]\ngtk-font-name=%s %s\n' "$face" "$points" >"$config/gtk-3.0/settings.ini"
fi
env XDG_CONFIG_HOME="$config" "${session[@]}" NELVANE_TEST_TEXT_PERCENT="$percent" \
    NELVANE_TEST_FONT_POINTS="$points" "$@"
