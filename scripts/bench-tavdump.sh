#!/usr/bin/env bash
# Benchmark: tavdump against the metadata dependency's own printer (exiv2 -pa) over the same
# 1,000 image files (the samples the dependency reads, repeated), each as one whole process on
# this machine, in alternated pairs. Reports the median wall and processor times, the medians of
# the pairs' ratios and the peak memory.
#   scripts/bench-tavdump.sh [SAMPLES_DIR]   (COUNT=1000 RUNS=5 KORVI_BUILD=... to change)
source "$(dirname "$0")/common.sh"

samples=${1:-$KORVI_ROOT/../shared/samples}
count=${COUNT:-1000}
runs=${RUNS:-5}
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

# One run: "<wall s> <cpu s (user + system)> <peak KiB> <lines>".
run_once() {
    /usr/bin/time -f "%e %U %S %M" -o "$work/time.txt" "$@" >"$work/out.txt" 2>/dev/null || true
    read -r wall user system rss <"$work/time.txt"
    echo "$wall $(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }') $rss $(wc -l <"$work/out.txt")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

cd "$work/files"
files=(f*)
ours=("${KORVI_WINE[@]}" "$tool" "${files[@]}")
theirs=(exiv2 -pa "${files[@]}")
# Warm the file cache and the prefix, then alternate the two in pairs (which goes first alternates
# too), so that the machine's load changes both alike; the ratios are the medians of the pairs'.
run_once "${ours[@]}" >/dev/null
run_once "${theirs[@]}" >/dev/null
: >"$work/pairs.txt"
for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
        a=$(run_once "${ours[@]}"); b=$(run_once "${theirs[@]}")
    else
        b=$(run_once "${theirs[@]}"); a=$(run_once "${ours[@]}")
    fi
    echo "$a $b" >>"$work/pairs.txt"
    echo "pair $((i + 1)): tavdump $a | exiv2 -pa $b (wall s, cpu s, peak KiB, lines)"
done
ours_wall=$(awk '{ print $1 }' "$work/pairs.txt" | median)
ours_cpu=$(awk '{ print $2 }' "$work/pairs.txt" | median)
dep_wall=$(awk '{ print $5 }' "$work/pairs.txt" | median)
dep_cpu=$(awk '{ print $6 }' "$work/pairs.txt" | median)
wall_ratio=$(awk '{ printf "%.3f\n", $1 / $5 }' "$work/pairs.txt" | median)
cpu_ratio=$(awk '{ printf "%.3f\n", $2 / $6 }' "$work/pairs.txt" | median)
ours_rss=$(awk '{ print $3 }' "$work/pairs.txt" | sort -n | tail -1)
# exiv2 -pa leaves out tags it has no name for; with -u it lists them too, as tavdump does.
read -r depu_wall depu_cpu depu_rss depu_lines < <(run_once exiv2 -pa -u "${files[@]}")
# What Wine itself costs: the tool started with nothing to read but the registry.
read -r empty_wall empty_cpu empty_rss _ < <(run_once "${KORVI_WINE[@]}" "$tool" --tags-out "$work/bench.tags")

echo "files: $count ($((bytes / 1024)) KiB, ${#readable[@]} distinct samples), $runs alternated pairs"
printf '%-36s wall %6s s  cpu %6s s  peak %7s KiB\n' "tavdump (Wine, one process), median" "$ours_wall" "$ours_cpu" "$ours_rss"
printf '%-36s wall %6s s  cpu %6s s\n' "exiv2 -pa (native), median" "$dep_wall" "$dep_cpu"
printf '%-36s wall %6s s  cpu %6s s  peak %7s KiB\n' "exiv2 -pa -u (unnamed tags too)" "$depu_wall" "$depu_cpu" "$depu_rss"
printf '%-36s wall %6s s  cpu %6s s  peak %7s KiB\n' "tavdump, registry only (start-up)" "$empty_wall" "$empty_cpu" "$empty_rss"
echo "ratio tavdump / exiv2 -pa, median of the pairs: wall $wall_ratio (goal: at most 1.2), cpu $cpu_ratio (goal: at most 1.0)"
