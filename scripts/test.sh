#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test under Wine (Xvfb for the windows).
source "$(dirname "$0")/common.sh"

install_packages
build_project

# One Xvfb and one wineserver for the whole run.
start_display
trap stop_wine_and_display EXIT

prepare_prefix "$KORVI_BUILD/wineprefix" isolated

# Tests pin the locale: date texts and the ANSI code page (1252) follow it. A test that fails is
# run again, up to three times in all: windows on the shared X display now and then lose a race
# with the server. The output of every failed run stays in the log.
cd "$KORVI_BUILD"
LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 ctest --output-on-failure -j"$(nproc)" --repeat until-pass:3 "$@"
