# Sourced by the run and screenshot scripts, on a virtual display: a window
# manager, so the window has its title bar as on a desktop, and a private
# runtime directory, which Qt expects. The window manager keeps its log and
# sessions in a directory of its own, removed with it.
own_runtime_dir=
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    own_runtime_dir=$(mktemp -d)
    export XDG_RUNTIME_DIR=$own_runtime_dir
fi
window_manager_cache=$(mktemp -d)
XDG_CACHE_HOME=$window_manager_cache openbox >/dev/null 2>&1 &
window_manager=$!
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
trap 'kill $window_manager 2>/dev/null; rm -rf $own_runtime_dir "$window_manager_cache"' EXIT

# Prints the id of the program's window once it is shown, waiting up to 10 s.
wait_for_nelvane_window() {
    local window
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^Nelvane by Trobisk systems$" | head -1)
        [ -n "$window" ] && { echo "$window"; return 0; }
        sleep 0.1
    done
    return 1
}
