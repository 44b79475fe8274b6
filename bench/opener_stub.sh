# Sourced: makes $work with an xdg-open that tells until_opened.sh the page request arrived.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/tmp"
mkfifo "$work/wake"
cat >"$work/bin/xdg-open" <<STUB
#!/bin/sh
echo "\$*" >"$work/opened"
echo >"$work/wake"
STUB
chmod +x "$work/bin/xdg-open"
# shellcheck disable=SC2034 # the command each benchmark's run is
runner="$(dirname "${BASH_SOURCE[0]}")/until_opened.sh"

print_peak_rss() {
    echo "Peak RSS (KiB, median over the runs):"
    for file in "$work"/rss-*; do
        [ -s "$file" ] || continue
        printf '  %-34s %s\n' "${file##*/rss-}" "$(sort -n "$file" | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
    done
}
