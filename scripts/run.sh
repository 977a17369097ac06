#!/usr/bin/env bash
# Installs what is needed, builds, and starts the viewer.
source "$(dirname "$0")/common.sh"

install_packages
build_project

app="$KORVI_BUILD/app/ExifKorviRoro.exe.so"
if [ ! -f "$app" ]; then
    echo "The build did not make $app." >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "No display: the viewer needs an X display (set DISPLAY, or run under xvfb-run)." >&2
    exit 1
fi
prepare_prefix "${WINEPREFIX:-$HOME/.wine}"
exec wine64 "$app" "$@"
