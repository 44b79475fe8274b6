# The end-to-end tests' harness, one job a file (see harness/). Sourced by
# each test; it only defines functions and the folder the tests live in: a
# test sets up what it needs by calling begin_test, then use_session,
# use_test_resolver and the others as it needs them.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for harness_part in steps sandbox program windows window_text screen_reader keys sessions \
    weston_input resolver report; do
    source "$here/harness/$harness_part.sh"
done
unset harness_part
