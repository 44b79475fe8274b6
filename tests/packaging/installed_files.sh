# Installs into a temporary prefix and checks every installed file the way its consumer would.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Building no more than the program is enough for an installation.
rm -f "$build"/packaging/*.gz
cmake --build "$build" --target nelvane >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/nelvane share/applications/org.trobisk.Nelvane.desktop \
    share/icons/hicolor/scalable/apps/org.trobisk.Nelvane.svg \
    share/metainfo/org.trobisk.Nelvane.metainfo.xml share/man/man1/nelvane.1.gz \
    share/doc/nelvane/copyright share/doc/nelvane/changelog.gz; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/nelvane" ] || fail "bin/nelvane is not executable"

desktop-file-validate "$prefix/share/applications/org.trobisk.Nelvane.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.trobisk.Nelvane.metainfo.xml" >/dev/null ||
    fail "the metainfo does not validate"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/org.trobisk.Nelvane.svg" || fail "no SVG icon"
manual=$(zcat "$prefix/share/man/man1/nelvane.1.gz" | groff -man -Tutf8 -ww 2>&1 >/dev/null)
[ -z "$manual" ] || fail "the man page has errors: $manual"
echo "installed and valid: $(cd "$prefix" && find . -type f | wc -l) files"
