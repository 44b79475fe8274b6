# The test's sandbox: a temporary directory of its own, holding the program's
# temporary directory and runtime directory and a page opener that only logs.
# Sourced; defines functions only.

# Makes the sandbox; sets sandbox.
make_sandbox() {
    sandbox=$(mktemp -d)
    mkdir -p "$sandbox/bin" "$sandbox/tmp"
    # The opener logs each page and, apart, when it was asked for it and the
    # environment it was given.
    cat >"$sandbox/bin/xdg-open" <<STUB
#!/bin/sh
date +%s%N >>"$sandbox/opened.times"
env >"$sandbox/opened.env"
printf '%s\n' "\$*" >>"$sandbox/opened.log"
STUB
    # What the program itself is given, in the same way.
    cat >"$sandbox/bin/given-environment" <<STUB
#!/bin/sh
env >"$sandbox/given.env"
exec "\$@"
STUB
    chmod +x "$sandbox/bin/xdg-open" "$sandbox/bin/given-environment"
}

remove_sandbox() { rm -rf "$sandbox"; }

# Lines of opened.log so far.
pages_opened() {
    if [ -e "$sandbox/opened.log" ]; then wc -l <"$sandbox/opened.log"; else echo 0; fi
}

# When the opener was first asked for a page (ns).
page_request_time() {
    head -1 "$sandbox/opened.times"
}

expect_opened() {
    wait_for_file "$sandbox/opened.log"
    [ "$(cat "$sandbox/opened.log")" = "$1$page_suffix" ] || fail "opened $(cat "$sandbox/opened.log")"
}

# The program's environment reached the page opener as the program was given
# it: nothing of the program's own choices (its display, say) passes on to the
# browser. Linux only: Wine gives a Windows program an environment of its own.
expect_opener_environment_as_given() {
    [ "$program_kind" = linux ] || return 0
    wait_for_file "$sandbox/opened.env"
    diff <(sort "$sandbox/given.env") <(sort "$sandbox/opened.env") >&2 ||
        fail "the page opener's environment is not the one the program was given"
}

wait_for_file() {
    poll 10000 test -s "$1" || fail "$1 never appeared"
}
