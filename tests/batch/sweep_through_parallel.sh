#!/usr/bin/env bash
# Runs a sweep's --list through GNU parallel on this machine and compares the rows with the sweep run in-process.
set -euo pipefail
batch=$1 project=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sweep=(sweep "$project" --param 4,0,0 --range 0.5,20,12 --point B --criterion 0)

"$batch" "${sweep[@]}" --jobs 4 --out "$work/here.csv"
"$batch" "${sweep[@]}" --list >"$work/lines"
[ "$(wc -l <"$work/lines")" -eq 12 ]
# The lines name the program; here it is the one under test.
head -n 1 "$work/here.csv" >"$work/there.csv"
PATH="$(dirname "$batch"):$PATH" parallel --will-cite -k -j 4 <"$work/lines" >>"$work/there.csv"
diff "$work/here.csv" "$work/there.csv"
# Every value gives a criterion of its own.
[ "$(cut -d, -f2 "$work/here.csv" | sort -u | wc -l)" -eq 13 ]
