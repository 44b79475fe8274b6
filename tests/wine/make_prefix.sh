#!/usr/bin/env bash
# Makes the Wine prefix of the Windows tests. In the prefix every heap operation of
# the programs under test is checked: a write into freed memory then fails the
# test that caused it instead of passing by luck. Prints the prefix's %TEMP%. A copy
# of it as made, PREFIX-template, is where the end-to-end tests copy a prefix of
# each one's own from.
set -euo pipefail
"$WINE" wineboot -i
options='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Image File Execution Options'
for program in nelvane.exe core_tests.exe form_test.exe stop_box_test.exe hyperlink_test.exe \
    wsocket_test.exe; do
    # FLG_HEAP_VALIDATE_ALL
    "$WINE" reg add "$options\\$program" /v GlobalFlag /t REG_DWORD /d 0x80 /f >/dev/null
done
bash "$(dirname "$0")/temp_directory.sh"
bash "$(dirname "$0")/wineserver.sh" -w
rm -rf "$WINEPREFIX-template"
cp -a "$WINEPREFIX" "$WINEPREFIX-template"
