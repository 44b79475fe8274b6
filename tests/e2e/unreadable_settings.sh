# A directory in place of the settings file: the error box says so at start-up and nothing opens.
source "$(dirname "$0")/harness.sh"
begin_test "$@"

# The box names the file as the program names it, and why, in the system's words.
case "$program_kind" in
wine) file=$("$WINE" winepath -w "$settings" | tr -d '\r') reason='Access denied.' ;;
*) file=$settings reason='Is a directory.' ;;
esac
text="Cannot create file \"$file\". $reason"
mkdir "$settings"
start_program
expect_error_box_at_start "^$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$text")\$"
echo "error box shown; the program stayed open"
