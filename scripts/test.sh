#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test under Wine (Xvfb for the windows).
source "$(dirname "$0")/common.sh"

install_packages
build_project

# One Xvfb and one wineserver for the whole run.
start_display
trap stop_wine_and_display EXIT

prepare_prefix "$KORVI_BUILD/wineprefix" isolated

# Tests pin the locale: date texts and the ANSI code page (1252) follow it. Every test runs once,
# except those that open windows on the shared X display (label "display"): one that fails gets
# up to two more tries, as such windows now and then lose a race with the server. The run fails
# when a test fails every try; the tests that passed only on a later try are named at the end.
cd "$KORVI_BUILD"
export LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8
display_log=$(mktemp)
trap 'rm -f "$display_log"; stop_wine_and_display' EXIT
status=0
ctest --output-on-failure -j"$(nproc)" -LE display "$@" || status=1
ctest --output-on-failure -j"$(nproc)" -L display --repeat until-pass:3 "$@" | tee "$display_log" || status=1

# ctest's result lines ("Test #12: Name ...   Passed"): a name with a result other than Passed
# before its last one passed only on a later try.
passed_late=$(awk '
    match($0, /^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: [^ ]+/) {
        name = substr($0, RSTART, RLENGTH)
        sub(/.*: /, "", name)
        if ($0 ~ / Passed +[0-9.]+ sec$/) {
            if (tries[name]) late[name] = 1
        } else {
            tries[name] = 1
        }
    }
    END { for (name in late) print name }' "$display_log" | sort)
if [ -n "$passed_late" ]; then
    echo
    echo "Passed only on a later try (a fault that shows only sometimes):"
    echo "$passed_late" | sed 's/^/    /'
fi
exit "$status"
