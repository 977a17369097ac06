# Shared by the scripts: packages, build, the display and the Wine prefix.
set -euo pipefail

KORVI_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KORVI_BUILD=${KORVI_BUILD:-$KORVI_ROOT/build}
export PATH=/usr/lib/wine:$PATH
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# Wine's preloader (package wine64-preloader) keeps the addresses Wine needs, the shared user data
# at 0x7ffe0000 among them, free before anything else is mapped; without it a start now and then
# found one taken and ended at once with exit code 1. With it, a thousand starts in a row under the
# kernel's randomised layout all ran, so nothing here fixes the layout any more.
# The command that starts a Wine program, also for tools that start it themselves (/usr/bin/time).
KORVI_WINE=(wine64)
wine_run() {
    "${KORVI_WINE[@]}" "$@"
}

KORVI_PACKAGES=(
    build-essential cmake
    wine64 wine64-preloader wine64-tools libwine-dev fonts-wine xvfb xauth
    libexiv2-dev libxml2-dev libjpeg-dev libtiff-dev zlib1g-dev libexpat1-dev
    googletest fp-utils libx11-dev
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs what is missing; does nothing (and needs no network) when all is there.
install_packages() {
    local missing=()
    local p
    for p in "${KORVI_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build_project() {
    cmake -S "$KORVI_ROOT" -B "$KORVI_BUILD" -DCMAKE_BUILD_TYPE=${KORVI_BUILD_TYPE:-RelWithDebInfo} >/dev/null
    # KORVI_TARGETS (optional, blank-separated) builds only those targets.
    local targets=()
    local t
    for t in ${KORVI_TARGETS:-}; do targets+=(--target "$t"); done
    cmake --build "$KORVI_BUILD" -j"$(nproc)" "${targets[@]}"
}

# Starts an Xvfb display for the run when there is none (DISPLAY unset); xvfb_pid holds its process
# id, empty when DISPLAY was already set.
start_display() {
    xvfb_pid=
    if [ -z "${DISPLAY:-}" ]; then
        local display=:$((90 + RANDOM % 400))
        Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=$display
        sleep 1
    fi
}

# Ends the wineserver and the display start_display started.
stop_wine_and_display() {
    wineserver -k 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}

# Starts the wineserver and boots the prefix with stdio detached: Wine's helper processes
# inherit the output of whoever starts them first, and would hold a pipe open.
start_wine() {
    wineserver -p300 </dev/null >/dev/null 2>&1 || true
    wine_run wineboot </dev/null >/dev/null 2>&1 || true
}

# Makes (once) a Wine prefix fit for unattended runs: fonts, no crash dialog, unmanaged windows.
# With "isolated" as second argument, the user folders are plain folders, not links into $HOME.
prepare_prefix() {
    export WINEPREFIX=$1
    local isolated=${2:-}
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        # A short-lived server, so that waiting for it to save the registry takes seconds.
        wine_run wineboot </dev/null >/dev/null 2>&1 || true
        local fonts="$WINEPREFIX/drive_c/windows/Fonts"
        mkdir -p "$fonts"
        cp -n /usr/share/wine/fonts/*.ttf "$fonts/" 2>/dev/null || true
        wine_run reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
        wine_run reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d '' /f </dev/null >/dev/null 2>&1
        wine_run reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
        if [ "$isolated" = isolated ]; then
            local link
            for link in "$WINEPREFIX"/drive_c/users/*/*; do
                if [ -L "$link" ]; then rm -f "$link"; mkdir -p "$link"; fi
            done
        fi
        wineserver -w
    fi
    start_wine
}

# For the benchmarks: a display, a scratch folder $work removed at the end with the display and the
# wineserver, and the build's prefix made ready.
begin_bench() {
    start_display
    work=$(mktemp -d /tmp/korvi-bench.XXXXXX)
    trap 'stop_wine_and_display; rm -rf "$work"' EXIT
    prepare_prefix "$KORVI_BUILD/wineprefix" isolated
}

# The DOS path Wine gives a Unix path (through its Z: drive).
dos_path() { echo "Z:${1//\//\\}"; }
