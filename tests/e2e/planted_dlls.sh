# A DLL planted beside the Windows program never runs: for each name the program
# imports, names in its own bytes, or the running program loads, a marker DLL
# of that name lies in the program's folder through a whole run (start, an
# empty Open and its error box, Open of an address, the close), all of them
# together, and one name at a time should any run; Wine is told to prefer a DLL
# of that name found on the search path to its own, as Windows does for every
# DLL that is not one of its KnownDLLs.
# Usage: PLANTED_DLL=MARKER.dll planted_dlls.sh PROGRAM.exe
source "$(dirname "$0")/harness.sh"
begin_test "$@"
marker=${PLANTED_DLL:?}
folder=$sandbox/unpacked
mkdir "$folder"
cp "$program" "$folder/nelvane.exe"

# Windows maps its KnownDLLs from its system folder whatever the program's
# folder holds; Wine 8 has no KnownDLLs and would take a planted one: they are
# not planted (scripts/check-windows-exe.sh checks that the program imports no
# other DLL). Nor is the marker's own import, kernel32.
known=$(grep -v '^#' "$here/../../src/win32/known_dlls.txt")
# Loads that Wine itself makes before any code of the program runs, or that
# it makes past the program's restriction, with why: planted, they run or
# break the start whatever the program does, so they are not planted.
declare -A wines_own=(
    [kernelbase]="an import of Wine's kernel32"
    [ucrtbase]="an import of Wine's msvcrt"
    [version]="an import of Wine's user32"
    [win32u]="an import of Wine's user32 and gdi32"
    [zlib1]="an import of Wine's gdi32"
    [uxtheme]="loaded by Wine's user32 as it starts, before the program's first code"
    [msimg32]="delay-loaded by Wine's uxtheme, which Wine 8 searches for in the program's folder whatever the program restricted"
)

shown_or_ended() { program_ended || window_shown '^Nelvane by Trobisk systems$'; }

# One whole run with Wine's debug channels and the extra DLL override given;
# what Wine traces goes to $sandbox/trace.
whole_run() (
    runner=(bash -c 'exec "$@" 2>"$0"' "$sandbox/trace"
        env WINEDEBUG="$1" WINEDLLOVERRIDES="$WINEDLLOVERRIDES;$2" "$WINE" "$folder/nelvane.exe")
    rm -f "$settings"
    start_program
    poll 20000 shown_or_ended && ! program_ended || fail "the program ended at its start"
    window=$(wait_for_input)
    xdotool key Tab Tab space # focus starts in the host box; Auto, then Open
    box=$(wait_for_window '^Nelvane$')
    close_box "$box"
    xdotool windowfocus "$window"
    poll 5000 keyboard_on "$window" || keyboard_went_elsewhere "$window"
    xdotool key shift+Tab shift+Tab
    xdotool type --delay 20 127.0.0.1
    xdotool key Tab Tab space
    expect_opened http://127.0.0.1
    wait_for_exit
) 2>&1

# The names the program loads in a run without any plant.
whole_run +pid,+loaddll "" >"$sandbox/run.log" || fail "the run without plants: $(cat "$sandbox/run.log")"
# Wine's trace lines begin with the process's id; the program's is the one that loaded it.
process=$(grep -m1 -a 'Loaded L"[^"]*\\nelvane\.exe"' "$sandbox/trace" | cut -d: -f1)
loaded=$(grep -a "^$process:" "$sandbox/trace" | sed -n 's/.*Loaded L"[^"]*\\\([^\\"]*\)\.dll".*/\1/ip')
imported=$(i686-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: \(.*\)\.dll$/\1/ip')
named=$(grep -aoiE '[a-z0-9_.-]+\.dll' "$program" | sed 's/\.dll$//I')
names=$(printf '%s\n' $loaded $imported $named | tr 'A-Z' 'a-z' | sort -u |
    grep -vxF -e kernel32 -e ntdll $(printf -- '-e %s ' $known))
stop_program
planted=()
for name in $names; do
    if [ -n "${wines_own[$name]:-}" ]; then
        echo "$name: not planted, Wine's own load (${wines_own[$name]})"
    else
        planted+=("$name")
    fi
done
[ ${#planted[@]} -gt 0 ] || fail "no name to plant among: $(echo $names)"

# Plants NAMES and has a whole run; prints where a marker ran from, or why
# the run did not end normally, and fails then.
run_planted() {
    local name status=0 ran overrides=
    rm -f "$folder"/*.dll "$folder"/*.ran "$sandbox/opened.log"
    for name in "$@"; do
        cp "$marker" "$folder/$name.dll" || { echo "$name could not be planted"; return 1; }
        overrides+="${overrides:+;}$name=n,b"
    done
    whole_run -all "$overrides" >"$sandbox/run.log" || status=$?
    stop_program
    ran=$(for file in "$folder"/*.ran; do [ ! -e "$file" ] || echo "$(cat "$file")"; done | paste -sd ' ')
    if [ -n "$ran" ]; then
        echo "RAN from $ran"
        return 1
    elif [ "$status" -ne 0 ]; then
        echo "the run did not end normally: $(tail -3 "$sandbox/run.log")"
        return 1
    fi
}

echo "planted together: ${planted[*]}"
if outcome=$(run_planted "${planted[@]}"); then
    echo "none taken"
    exit 0
fi
echo "together: $outcome; one at a time:"
taken=()
for name in "${planted[@]}"; do
    if outcome=$(run_planted "$name"); then
        echo "$name: not taken"
    else
        echo "$name: $outcome"
        taken+=("$name")
    fi
done
fail "the program took planted DLLs: ${taken[*]:-none alone, only together}"
