#!/usr/bin/env bash
# Benchmark of the folder road: a folder of COUNT image files (the samples repeated) is listed by
# the main frame, five metadata columns per row, against tavdump reading the same files.
#   bash scripts/bench-folder.sh [COUNT]      (default 1000; KORVI_SAMPLES overrides the samples)
source "$(dirname "$0")/common.sh"

count=${1:-1000}
samples=${KORVI_SAMPLES:-$KORVI_ROOT/../shared/samples}
[ -d "$samples" ] || { echo "no samples folder: $samples" >&2; exit 1; }

install_packages
KORVI_TARGETS="bench_folder tavdump" build_project

begin_bench

# The folder: every sample with a recognised ending, repeated until there are COUNT files.
mkdir -p "$work/parent/images"
mapfile -t sources < <(find "$samples" -maxdepth 1 -type f \
    \( -iname '*.tif' -o -iname '*.tiff' -o -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.nef' \
       -o -iname '*.crw' -o -iname '*.cr2' -o -iname '*.mrw' -o -iname '*.png' -o -iname '*.pef' \
       -o -iname '*.arw' -o -iname '*.sr2' -o -iname '*.dng' -o -iname '*.jp2' -o -iname '*.raf' \
       -o -iname '*.orf' -o -iname '*.psd' \) | sort)
[ ${#sources[@]} -gt 0 ] || { echo "no image files in $samples" >&2; exit 1; }
for ((i = 0; i < count; i++)); do
    src=${sources[i % ${#sources[@]}]}
    ext=${src##*.}
    cp "$src" "$work/parent/images/$(printf 'f%04d' "$i").$ext"
done
bytes=$(du -sb "$work/parent/images" | cut -f1)
echo "folder: $count files, $((bytes / 1024 / 1024)) MB, from ${#sources[@]} samples"

bench="$KORVI_BUILD/tests/app/bench_folder.exe.so"
tavdump="$KORVI_BUILD/tests/tools/tavdump/tavdump.exe.so"

# Warm the file cache and the prefix once, so that every run below reads from memory.
cat "$work"/parent/images/* >/dev/null
wine_run "$bench" "$(dos_path "$work/parent")" >/dev/null 2>&1 || true

names=()
for f in "$work"/parent/images/*; do names+=("$(basename "$f")"); done
runs=${KORVI_BENCH_RUNS:-3}

# Alternating runs: the machine's load changes both alike.
for ((r = 1; r <= runs; r++)); do
    echo "== run $r: listing in the main frame (from the folder selection to the last row)"
    /usr/bin/time -f "process_seconds=%e peak_rss_kb=%M" -o "$work/list.time" \
        "${KORVI_WINE[@]}" "$bench" "$(dos_path "$work/parent")" 2>/dev/null | tee "$work/list.out"
    cat "$work/list.time"
    sed -n 's/^list_seconds=//p' "$work/list.out" >>"$work/list.all"

    echo "== run $r: tavdump over the same files (whole process)"
    (cd "$work/parent/images" && /usr/bin/time -f "tavdump_seconds=%e peak_rss_kb=%M" -o "$work/dump.time" \
        "${KORVI_WINE[@]}" "$tavdump" "${names[@]}" >"$work/dump.out" 2>/dev/null) || true
    grep '^tavdump_seconds' "$work/dump.time"
    sed -n 's/^tavdump_seconds=\([0-9.]*\).*/\1/p' "$work/dump.time" >>"$work/dump.all"
done
echo "tavdump: $(grep -c '^== ' "$work/dump.out" || true) files listed, $(grep -c '^!! ' "$work/dump.out" || true) error lines"
(cd "$work/parent/images" && /usr/bin/time -f "%e" -o "$work/one.time" \
    "${KORVI_WINE[@]}" "$tavdump" "${names[0]}" >/dev/null 2>&1) || true
one=$(tail -1 "$work/one.time")
echo "tavdump start-up alone (one file): $one s"

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
list=$(median "$work/list.all")
dump=$(median "$work/dump.all")
echo "== medians of $runs runs: listing $list s, tavdump $dump s"
awk -v l="$list" -v d="$dump" -v o="$one" 'BEGIN {
    if (d > 0) printf "ratio listing / tavdump process = %.2f\n", l / d;
    if (d - o > 0) printf "ratio listing / tavdump reading (start-up taken off) = %.2f\n", l / (d - o);
}'
