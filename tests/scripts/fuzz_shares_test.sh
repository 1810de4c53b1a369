#!/usr/bin/env bash
# The fuzz run's shares: the table as it is keeps every target at or above its floor, and a copy
# of the script with targets added until the image reader's share falls below a fifth stops
# before it builds anything, naming the targets that fell short.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

out="$(FUZZ_SHARES_ONLY=1 FUZZ_SECONDS=60 bash "$top/scripts/fuzz.sh")" || fail "the shares as they are: $out"
seconds_of() { awk -v k="$1" '$1 == k { print $2 }' <<<"$out"; }
for k in image legacy; do
    [ "$(seconds_of "$k")" -ge 12 ] || fail "$k fuzzes $(seconds_of "$k") s of 60, less than a fifth"
done
sum=0
while read -r _ s _; do sum=$((sum + s)); done <<<"$out"
[ "$sum" -le 60 ] || fail "the shares add up to $sum s of 60"

# Two more targets of weight 1: the readers' weight of 2 is then less than a fifth.
mkdir -p "$work/scripts"
awk '{ print } /^    "helpdesk / { print "    \"extra1   extra1_fuzz       1       12\""; print "    \"extra2   extra2_fuzz       1       12\"" }' \
    "$top/scripts/fuzz.sh" >"$work/scripts/fuzz.sh"
grep -q extra2_fuzz "$work/scripts/fuzz.sh" || fail "the planted rows did not land"
if report="$(FUZZ_SHARES_ONLY=1 bash "$work/scripts/fuzz.sh" 2>&1)"; then
    fail "a table with the image reader below a fifth passed: $report"
fi
for k in image legacy; do
    grep -q "share of $k .* below its floor" <<<"$report" || fail "$k not named: $report"
done
! grep -q "share of wav" <<<"$report" || fail "a target above its floor named: $report"
echo "fuzz shares: ok"
