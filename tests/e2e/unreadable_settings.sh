# A directory in place of the settings file: the error box says so at start-up and nothing opens.
source "$(dirname "$0")/harness.sh"
begin_test "$@"

mkdir "$settings"
start_program
expect_error_box_at_start 'Cannot create file'
echo "error box shown; the program stayed open"
