#!/usr/bin/env bash
# Makes a fontconfig file that adds a desktop's fonts to this machine's own:
# Debian's Noto fonts as GNOME and Plasma install them (about 2,400 files),
# fetched once with apt-get into DIRECTORY and unpacked there, not installed.
# Prints the file's path; set FONTCONFIG_FILE to it.
# Usage: bench/desktop_fonts.sh DIRECTORY
set -euo pipefail
mkdir -p "$1"
dir=$(realpath "$1")
packages=(fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra)
if [ ! -e "$dir/unpacked" ]; then
    mkdir -p "$dir/debs" "$dir/root"
    (cd "$dir/debs" && apt-get download -q "${packages[@]}" >&2)
    for deb in "$dir"/debs/*.deb; do dpkg-deb -x "$deb" "$dir/root"; done
    touch "$dir/unpacked"
fi
cat >"$dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$dir/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$dir/root/usr/share/fonts</dir>
</fontconfig>
CONF
FONTCONFIG_FILE=$dir/fonts.conf fc-cache >&2
echo "$dir/fonts.conf"
