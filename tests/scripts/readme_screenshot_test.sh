#!/usr/bin/env bash
# The README's screenshot commands, run as written from a folder where only the build stands
# (a fresh clone has no out/ folder).
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ln -s "$build" "$work/build-test"
cd "$work"
mapfile -t commands < <(grep -E '^    build-test/tools/screenshot/' "$src/README.md" | sed 's/^    //')
[ "${#commands[@]}" -ge 2 ] || { echo "the README names no screenshot commands" >&2; exit 1; }
for c in "${commands[@]}"; do
    echo "+ $c"
    QT_QPA_PLATFORM=offscreen bash -c "$c" >/dev/null
done
png="$(grep -oE '[^ ]+\.png$' <<<"${commands[-1]}")"
[ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "$png is no PNG" >&2; exit 1; }
