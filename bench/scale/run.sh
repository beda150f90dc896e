#!/usr/bin/env bash
# Measures the batch calculator on the files of make_files.py: wall time and peak resident
# memory of the whole process (/usr/bin/time -v), and the size of what it prints.
#   bash bench/scale/run.sh build/cli/volmaro-calc /tmp/volmaro-scale
set -uo pipefail
calc="${1:-build/cli/volmaro-calc}"
dir="${2:-/tmp/volmaro-scale}"
measure() {
    local label="$1"; shift
    local out="$dir/out.txt" log="$dir/time.txt"
    /usr/bin/time -v "$calc" "$@" >"$out" 2>"$log"
    local status=$?
    local wall user sys rss
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$log")
    user=$(sed -n 's/.*User time (seconds): //p' "$log")
    sys=$(sed -n 's/.*System time (seconds): //p' "$log")
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")
    printf '%-24s status %d  wall %8s  user %7s s  sys %6s s  peak RSS %9d kB  stdout %10d bytes\n' \
        "$label" "$status" "$wall" "$user" "$sys" "$rss" "$(stat -c %s "$out")"
}
measure "80k x 80k, table"        "$dir/match.HAN" "$dir/match.CMO"
measure "1 MB name, table"        "$dir/longname.HAN" "$dir/small.CMO"
measure "45 MB hangar, table"     "$dir/h45.HAN" "$dir/small.CMO"
measure "45 MB hangar, --mem"     --mem "$dir/out.MEM" "$dir/h45.HAN" "$dir/small.CMO"
measure "199 MB hangar, table"    "$dir/h199.HAN" "$dir/small.CMO"
measure "199 MB hangar, --mem"    --mem "$dir/out.MEM" "$dir/h199.HAN" "$dir/small.CMO"
rm -f "$dir/out.txt" "$dir/out.MEM"
