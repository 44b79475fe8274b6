#!/usr/bin/env bash
# The leftovers check names what a run wrote outside the work tree, and not
# what another program wrote to the same places while the run went on.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/leftovers.sh

# In the work tree, which the run sees as it is.
work=$PWD/build-leftovers-test
rm -rf "$work" && mkdir "$work"
name=nelvane-leftovers-test-$$
foreign=("$HOME/.cache/$name-foreign" "/tmp/$name-foreign")
# Without root /etc is nobody's to write, and a file the same user writes
# into /tmp cannot be told from the run's.
[ "$(id -u)" -ne 0 ] || foreign+=("/etc/$name-foreign")
# The other program's cache directory goes with its file where it made it: a
# directory the test command's own run made would be that run's leftover.
made_cache=
[ -d "$HOME/.cache" ] || made_cache=$HOME/.cache
cleanup() {
    rm -rf "$work" "${foreign[@]}"
    [ -z "$made_cache" ] || rmdir "$made_cache" 2>/dev/null || true
}
trap cleanup EXIT

take_leftovers_snapshot "$work/before"
mkfifo "$work/planted" "$work/written"
# The run plants its files, then waits while the other program writes.
bash scripts/run_isolated.sh "$work/isolation" bash -c '
    mkdir -p "$HOME/.cache" && touch "$HOME/.cache/$1-planted" "/tmp/$1-planted"
    [ "$(id -u)" -ne 0 ] || touch "/etc/$1-planted"
    echo >"$2/planted" && read -r _ <"$2/written"' _ "$name" "$work" &
run=$!
read -r _ <"$work/planted"
mkdir -p "$HOME/.cache"
[ "$(id -u)" -eq 0 ] || foreign=("${foreign[0]}")
touch "${foreign[@]}"
echo >"$work/written"
wait "$run"

left=$(leftovers_since "$work/before" "$work/isolation")
expected=("/tmp/$name-planted")
[ "$(id -u)" -ne 0 ] || expected+=("/etc/$name-planted" "$HOME/.cache/$name-planted")
status=0
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$left" || { echo "not reported: $path" >&2; status=1; }
done
for path in "${foreign[@]}"; do
    ! grep -qxF "$path" <<<"$left" || { echo "another program's file reported: $path" >&2; status=1; }
    [ -e "$path" ] || { echo "another program's file is gone: $path" >&2; status=1; }
done
# What the run wrote stayed out of the real places.
[ "$(id -u)" -ne 0 ] || for path in "/etc/$name-planted" "$HOME/.cache/$name-planted"; do
    [ ! -e "$path" ] || { echo "the run's write reached the real place: $path" >&2; status=1; }
done
rm -f "/tmp/$name-planted" # without root the run's /tmp is the machine's
exit $status
