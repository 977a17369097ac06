#!/usr/bin/env bash
# Benchmark of thumbnails made from pictures, as the preview makes them for a file without an EXIF
# thumbnail, and of reading metadata, over the samples and crafted files (huge pictures declared in
# a few bytes, picture data cut off; XMP of costly shapes, RDF declared over and over, scans of
# 300 MB to 600 MiB, a layered TIFF of 300 MB; and the hostile shapes: XMP cut in odd places, large
# files read without their pictures, values of many entries in one block, walks of the layout
# without end):
#   1. the time one thumbnail takes in one process (best and median of five runs) and its outcome;
#   2. tavdump --thumbnails on each file as a whole process: wall time and peak memory;
#   3. the focus moved down the files in the real main frame: how long the window is held on each
#      file, when the picture made on the worker comes, and, with Down held, the longest wait for
#      the window's answer;
#   4. tavdump (metadata only) on each crafted metadata file, the hostile shapes among them: wall
#      time, peak memory, exit status, the EXIF items listed and the read error, beside a plain
#      small TIFF.
#   bash scripts/bench-thumbnails.sh      (KORVI_SAMPLES overrides the samples)
# Goals: no focus change holds the window over 100 ms, a failing picture fails in under 50 ms,
# tavdump --thumbnails takes under 0.5 s and 100 MB on every crafted picture, and tavdump reads each
# crafted metadata file within twice the time of the plain one and 150 MB (the scans in under
# 0.1 s of work beyond the plain one's).
source "$(dirname "$0")/common.sh"

samples=${KORVI_SAMPLES:-$KORVI_ROOT/../shared/samples}
[ -d "$samples" ] || { echo "no samples folder: $samples" >&2; exit 1; }

install_packages
KORVI_TARGETS="bench_thumbnails bench_focus tavdump" build_project >/dev/null

begin_bench
thumbnails="$KORVI_BUILD/tests/app/bench_thumbnails.exe.so"
focus="$KORVI_BUILD/tests/app/bench_focus.exe.so"
tavdump="$KORVI_BUILD/tests/tools/tavdump/tavdump.exe.so"

# The files: every sample but the manifest, and the crafted ones beside them.
mkdir -p "$work/files"
find "$samples" -maxdepth 1 -type f ! -name MANIFEST.tsv -exec cp {} "$work/files/" \;
chmod u+w "$work"/files/*
echo "== crafted files"
wine_run "$thumbnails" --crafted "$(dos_path "$work/files")" 2>/dev/null
# The crafted metadata files in a folder of their own, which section 4 reads, and among the files of
# the other sections too. The sample TIFF is the head of the files extended to hundreds of MiB.
mkdir -p "$work/metadata"
wine_run "$thumbnails" --crafted-metadata "$(dos_path "$work/metadata")" "$(dos_path "$work/files/exiftool_ExifTool.tif")" 2>/dev/null
ln "$work"/metadata/* "$work/files/"
cat "$work"/files/* "$work"/metadata/* >/dev/null
cd "$work/files"
names=(*)

echo
echo "== 1. one thumbnail made from the picture, in one process (slowest first)"
wine_run "$thumbnails" "${names[@]}" 2>/dev/null >"$work/thumbnails.out"
printf '%8s %8s  %-45s %s\n' "best ms" "median" "file" "thumbnail"
sort -t$'\t' -k1,1 -g -r "$work/thumbnails.out" | head -n 15 |
    awk -F'\t' '{ printf "%8s %8s  %-45s %s\n", $1, $2, $3, $4 }'
awk -F'\t' '$4 ~ /^none/ { n++; if ($1 + 0 > worst) { worst = $1 + 0; name = $3 } }
    END { printf "failing pictures: %d, the slowest failing in %.1f ms (%s); goal: under 50 ms\n", n, worst, name }' \
    "$work/thumbnails.out"

echo
echo "== 2. tavdump --thumbnails, one whole process per file (slowest first)"
wine_run "$tavdump" --thumbnails exiv2_exiv2-empty.jpg >/dev/null 2>&1 || true
for name in "${names[@]}"; do
    /usr/bin/time -f "%e %M" -o "$work/time.txt" "${KORVI_WINE[@]}" "$tavdump" --thumbnails "$name" \
        >"$work/line.txt" 2>/dev/null || true
    # The last line: a failing run writes its exit status first.
    read -r seconds kilobytes < <(tail -n1 "$work/time.txt")
    printf '%6.2f s %7d KB  %s\n' "$seconds" "$kilobytes" "$(cut -f2- "$work/line.txt" | head -c 90)  [$name]"
done | sort -r -n >"$work/tavdump.out"
head -n 12 "$work/tavdump.out"
echo "crafted files:"
grep '\[crafted-' "$work/tavdump.out"
/usr/bin/time -f "%e" -o "$work/time.txt" "${KORVI_WINE[@]}" "$tavdump" --tags-out "$work/start.tags" >/dev/null 2>&1 || true
echo "tavdump start-up alone: $(tail -n1 "$work/time.txt") s (goal for the crafted files: under 0.5 s and 100 MB)"

echo
echo "== 3. the focus moved through the files in the main frame (longest hold first)"
wine_run "$focus" "$(dos_path "$work/files")" "$(dos_path "$work/files")" 2>/dev/null >"$work/focus.out"
head -n1 "$work/focus.out"
# Names are padded to 45 characters; the window's hold follows.
sed -n '2,/^files:/p' "$work/focus.out" | grep -v '^files:' |
    awk '{ printf "%012.1f\t%s\n", substr($0, 46, 10) + 0, $0 }' | sort -r | cut -f2- | head -n 10
sed -n '/^files:/,$p' "$work/focus.out"

echo
echo "== 4. tavdump on the crafted metadata files, one whole process per file (the plain one first)"
cd "$work/metadata"
for name in crafted-plain-small.tif $(ls | grep -vx crafted-plain-small.tif); do
    status=0
    /usr/bin/time -f "%e %U %S %M" -o "$work/time.txt" "${KORVI_WINE[@]}" "$tavdump" "$name" >"$work/dump.txt" 2>/dev/null ||
        status=$?
    read -r seconds user system kilobytes < <(tail -n1 "$work/time.txt")
    exif=$(grep -c '/Exif/' "$work/dump.txt" || true)
    # The read error: after the file's name on its "!!" or "--" line; a process that died wrote nothing.
    why=$(grep -m1 '^!! \|^-- ' "$work/dump.txt" | sed 's/^[!-]* [^:]*: //' | head -c 80 || true)
    [ -s "$work/dump.txt" ] || why="(no output)"
    printf '%6.2f s wall %6.2f s cpu %7d KB  exit %3d  exif %4s  %-38s %s\n' "$seconds" \
        "$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" "$kilobytes" "$status" "$exif" "$name" "$why"
done
