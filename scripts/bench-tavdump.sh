#!/usr/bin/env bash
# Benchmark: tavdump against the metadata dependency's own printer (exiv2 -pa) over the same
# 1,000 image files (the samples the dependency reads, repeated), each as one whole process on
# this machine. Reports the best wall time of a few runs, the ratio and the peak memory.
#   scripts/bench-tavdump.sh [SAMPLES_DIR]   (COUNT=1000 RUNS=3 KORVI_BUILD=... to change)
source "$(dirname "$0")/common.sh"

samples=${1:-$KORVI_ROOT/../shared/samples}
count=${COUNT:-1000}
runs=${RUNS:-3}
KORVI_BUILD=${KORVI_BUILD:-$KORVI_ROOT/build-bench}

if [ ! -f "$samples/MANIFEST.tsv" ]; then
    echo "no samples in $samples (MANIFEST.tsv)" >&2
    exit 1
fi
command -v exiv2 >/dev/null || as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q exiv2
install_packages
KORVI_TARGETS=tavdump build_project >/dev/null
tool=$(find "$KORVI_BUILD" -name tavdump.exe.so -path '*tools*' | head -n1)

work=$(mktemp -d /tmp/korvi-bench.XXXXXX)
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The files the dependency reads (manifest column 14), copied round-robin under short names.
mapfile -t readable < <(awk -F'\t' 'NR > 1 && $14 == "yes" { print $1 }' "$samples/MANIFEST.tsv")
mkdir -p "$work/files"
for ((i = 0; i < count; i++)); do
    name=${readable[$((i % ${#readable[@]}))]}
    ext=${name##*.}
    cp "$samples/$name" "$work/files/$(printf 'f%04d' "$i").$ext"
done
bytes=$(du -sb "$work/files" | cut -f1)

prepare_prefix "$KORVI_BUILD/wineprefix"

# Best wall time (s) and peak resident memory (KiB) of $runs runs, after one warm-up run.
measure() {
    local best= peak=0 i wall rss
    "$@" >/dev/null 2>&1 || true
    for ((i = 0; i < runs; i++)); do
        /usr/bin/time -v -o "$work/time.txt" "$@" >"$work/out.txt" 2>/dev/null || true
        wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0;
            for (k = 1; k <= n; k++) s = s * 60 + t[k]; print s }' "$work/time.txt")
        rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")
        if [ -z "$best" ] || awk -v a="$wall" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$wall; fi
        [ "$rss" -gt "$peak" ] && peak=$rss
    done
    echo "$best $peak $(wc -l <"$work/out.txt")"
}

cd "$work/files"
files=(f*)
read -r ours_time ours_rss ours_lines < <(measure wine64 "$tool" "${files[@]}")
read -r dep_time dep_rss dep_lines < <(measure exiv2 -pa "${files[@]}")
# exiv2 -pa leaves out tags it has no name for; with -u it lists them too, as tavdump does.
read -r depu_time depu_rss depu_lines < <(measure exiv2 -pa -u "${files[@]}")
# What Wine itself costs: the tool started with nothing to read but the registry.
read -r empty_time empty_rss _ < <(measure wine64 "$tool" --tags-out "$work/bench.tags")

ratio=$(awk -v a="$ours_time" -v b="$dep_time" 'BEGIN { printf "%.2f", a / b }')
echo "files: $count ($((bytes / 1024)) KiB, ${#readable[@]} distinct samples)"
printf '%-34s %8s s  peak %7s KiB  %7s lines\n' "tavdump (Wine, one process)" "$ours_time" "$ours_rss" "$ours_lines"
printf '%-34s %8s s  peak %7s KiB  %7s lines\n' "exiv2 -pa (native, one process)" "$dep_time" "$dep_rss" "$dep_lines"
printf '%-34s %8s s  peak %7s KiB  %7s lines\n' "exiv2 -pa -u (unnamed tags too)" "$depu_time" "$depu_rss" "$depu_lines"
printf '%-34s %8s s  peak %7s KiB\n' "tavdump, registry only (start-up)" "$empty_time" "$empty_rss"
echo "ratio tavdump / exiv2 -pa: $ratio (goal: at most 1.2)"
echo "ratio tavdump / exiv2 -pa -u: $(awk -v a="$ours_time" -v b="$depu_time" 'BEGIN { printf "%.2f", a / b }')"
