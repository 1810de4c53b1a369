#!/usr/bin/env bash
# Every file compiles on its own: each source of the build, and each header of src/, tests/,
# tools/ and bench/ included alone, checked by the compiler (syntax and types, no code) with the
# flags its target compiles with, warnings as errors. The unity builds hide a missing include
# behind the file before it in the same unit; this finds it. What the unity builds compile alone
# anyway (cmake/UnitySkip.cmake) is checked by those compiles; every header is checked alone.
#   bash scripts/compile_each.sh [JOBS] [headers]
# JOBS: files checked side by side (default 2). headers: the headers alone, no source (a quick
# look after a change of headers). OWN_DIR: the configured folder (default build-each,
# configure only).
# Only what can have changed is checked: a file compiled on its own at a commit where every file
# did keeps doing so until it or a file it includes changes. scripts/each-base names such a
# commit: one where CI (.ci/run on a fresh clone) passed, a landing's head or a commit checked
# so before it lands (this check ran there over what changed before it, and so on back to a
# check of every file); move it on to the newest such commit as work goes on. The files changed since then
# (committed or not), the files that include one of them, directly or through others, and the
# files of a folder whose CMakeLists.txt changed are checked. Everything is checked when that
# commit is not an ancestor of HEAD (a shallow clone), when the top CMakeLists.txt or cmake/
# (but for its list of files the unity build compiles alone) changed, which set every file's
# flags, or with EACH_BASE= (empty); EACH_BASE=<commit> names another.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
jobs="${1:-2}"
only="${2:-}"
case "$only" in ''|headers) ;; *) echo "usage: $0 [JOBS] [headers]" >&2; exit 2 ;; esac
build="${OWN_DIR:-$top/build-each}"

# What can have changed since the base (above), decided before any other work: when nothing
# that compiles did, nothing is configured or checked. Without a base, everything.
mkdir -p "$build"
selected="$build/each.selected"
rm -f "$selected"
base="${EACH_BASE-$(cat scripts/each-base 2>/dev/null || true)}"
if [ -n "$base" ] && git rev-parse -q --verify "$base^{commit}" >/dev/null &&
    git merge-base --is-ancestor "$base" HEAD; then
    changed="$build/each.changed"
    { git diff --no-renames --name-only "$base" HEAD; git diff --no-renames --name-only HEAD;
        git ls-files --others --exclude-standard; } | sort -u >"$changed"
    # The unity build's list of files it compiles alone sets no flags.
    if grep -E '^(CMakeLists\.txt|cmake/)' "$changed" | grep -qvxF cmake/UnitySkip.cmake; then
        echo "compile_each: the build's own files changed since ${base:0:12}: every file is checked"
    else
        # A folder's CMakeLists.txt sets the flags of the files it names; the code compiles
        # nothing conditionally on the project's own flags, so only that folder's own files are
        # checked again, not those below it.
        { grep -E '/CMakeLists\.txt$' "$changed" || true; } | while read -r cml; do
            d="$(dirname "$cml")/"
            git ls-files -- "$d" | awk -v d="$d" 'index($0, d) == 1 && substr($0, length(d) + 1) !~ /\//'
        done >>"$changed"
        # Who includes whom, by the included file's name alone: a name two files share makes
        # both count as changed when one did, which checks more, never less.
        graph="$build/each.graph"
        { grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' src tests tools bench \
            --include='*.h' --include='*.cpp' --include='*.def' --include='*.inc' || true; } |
            sed -E 's/^([^:]+):.*"([^"]+)".*$/\1\t\2/' >"$graph"
        awk -F'\t' '
            function leaf(p) { sub(/.*\//, "", p); return p }
            FILENAME == ARGV[1] { sel[$0] = 1; hit[leaf($0)] = 1; next }
            { inc[$1] = inc[$1] "\t" leaf($2) }
            END {
                do {
                    grew = 0
                    for (f in inc) {
                        if (f in sel) continue
                        n = split(inc[f], a, "\t")
                        for (i = 1; i <= n; ++i)
                            if (a[i] in hit) { sel[f] = 1; hit[leaf(f)] = 1; grew = 1; break }
                    }
                } while (grew)
                for (f in sel) print f
            }' "$changed" "$graph" | sort -u >"$selected"
        # Only a source or a header can fail to compile on its own.
        if ! grep -qE '\.(h|c|cc|cpp|cxx)$' "$selected"; then
            echo "compile_each: no source or header changed since ${base:0:12} or includes what changed: nothing to check"
            exit 0
        fi
    fi
else
    echo "compile_each: no checked base commit in this history: every file is checked"
fi
# Keeps the lines of a list (tab-separated, the file last) whose file was selected; all without
# a selection.
keep_selected() {
    if [ ! -f "$selected" ]; then
        cat
        return
    fi
    awk -F'\t' -v top="$top/" 'NR == FNR { keep[$0] = 1; next }
        { f = $NF; if (index(f, top) == 1) f = substr(f, length(top) + 1) } f in keep' "$selected" -
}

cmake -S "$top" -B "$build" -G Ninja -DORVELL_UNITY=OFF -DORVELL_WERROR=ON -DORVELL_TESTS=ON -DORVELL_BENCH=ON \
    >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log" >&2
    exit 1
}
rm -f "$build.configure.log"

# compile_commands.json as CMake writes it: "directory", "command", "file" and "output", a line
# each. One line per source: directory, tab, the command without its output and dependency
# file, tab, the file.
list="$build/each.list"
awk '
    function value(line) {
        sub(/^[^:]*: *"/, "", line)
        sub(/",? *$/, "", line)
        gsub(/\\"/, "\"", line)
        gsub(/\\\\/, "\\", line)
        return line
    }
    /"directory":/ { dir = value($0) }
    /"command":/ { cmd = value($0) }
    /"file":/ {
        file = value($0)
        gsub(/ -o [^ ]+| -MD| -MT [^ ]+| -MF [^ ]+| -c [^ ]+/, "", cmd)
        print dir "\t" cmd "\t" file
    }' "$build/compile_commands.json" | sort -u -t"$(printf '\t')" -k3,3 >"$list"

# What a unity build compiles alone already (cmake/UnitySkip.cmake) needs no second look.
alone="$(sed -n '/^set(ORVELL_UNITY_SKIP/,/^)/p' cmake/UnitySkip.cmake | { grep -oE '^ +[^ #]+' || true; } | tr -d ' ')"
alone_dirs="$(sed -n '/^set(ORVELL_UNITY_OFF_TARGETS/,/^)/p' cmake/UnitySkip.cmake | { grep -oE '^ +orvell_[a-z_]+' || true; } |
    tr -d ' ' | while read -r t; do
        # orvell_ui_crypto is src/ui/crypto, orvell_vclqt src/vcl/qt.
        d="${t#orvell_}"
        [ "$d" = vclqt ] && d=vcl/qt
        echo "src/${d/ui_/ui/}"
    done)"
sources="$build/each.sources"
ALONE="$alone" ALONE_DIRS="$alone_dirs" awk -F'\t' -v top="$top/" '
    BEGIN {
        n = split(ENVIRON["ALONE"], a, "\n"); for (i = 1; i <= n; ++i) if (a[i] != "") skip[a[i]] = 1
        n = split(ENVIRON["ALONE_DIRS"], a, "\n"); for (i = 1; i <= n; ++i) if (a[i] != "") skipdir[a[i]] = 1
    }
    {
        rel = $3; if (index(rel, top) == 1) rel = substr(rel, length(top) + 1)
        dir = rel; if (!sub(/\/[^\/]*$/, "", dir)) dir = "."
        if (!(rel in skip) && !(dir in skipdir)) print
    }' "$list" >"$sources.all"
if [ "$only" = headers ]; then
    : >"$sources"
else
    keep_selected <"$sources.all" >"$sources"
fi

# Every header is checked alone, its own source's first include too: the source's later
# includes complete what the header only declares (a unique_ptr of a class declared ahead),
# so the source compiling says nothing of the header alone.
headers="$build/each.headers"
: >"$headers"
# The first source (in the list's order) that includes a header of each name, read in one pass.
declare -A first_user
while IFS=$'\t' read -r leaf file; do
    [ -n "${first_user[$leaf]:-}" ] || first_user[$leaf]="$file"
done < <(cut -f3 "$list" | xargs grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' 2>/dev/null |
    sed -E 's/^([^:]+):[^"<]*["<]([^">]+)[">].*$/\2\t\1/' | awk -F'\t' '{ n = $1; sub(/.*\//, "", n); print n "\t" $2 }')
while IFS= read -r header; do
    # The flags of a source that includes it (a header of Qt's needs Qt's folders), else those
    # of a source of its folder.
    name="$(basename "$header")"
    user="${first_user[$name]:-}"
    line=""
    [ -z "$user" ] || line="$(awk -F'\t' -v f="$user" '$3 == f { print; exit }' "$list")"
    dir="$(dirname "$top/$header")"
    while [ -z "$line" ] && [ "${#dir}" -ge "${#top}" ]; do
        line="$(awk -F'\t' -v d="$dir/" 'index($3, d) == 1 && substr($3, length(d) + 1) !~ /\// { print; exit }' "$list")"
        dir="$(dirname "$dir")"
    done
    [ -n "$line" ] || { echo "compile_each: no flags for $header" >&2; exit 1; }
    printf '%s\t%s\n' "$(cut -f1,2 <<<"$line")" "$top/$header" >>"$headers"
done < <(find src tests tools bench -name '*.h' | sort | if [ -f "$selected" ]; then grep -xFf "$selected" || true; else cat; fi)

# The tests all parse gtest first, the most of their time: they take it precompiled (built with
# a test's flags; a test whose flags it does not fit parses the header itself, the same unit
# either way), where enough of them are checked to repay building it (a test's own header is
# checked alone, above, so it need not come first here).
pch="$build/each-pch/gtest.h"
users="$build/each.pch-users"
while IFS=$'\t' read -r dir cmd file; do
    [[ "$file" == "$top"/tests/* ]] && grep -qE '^#include <gtest/gtest.h>|^(TEST|TEST_F|TEST_P|TYPED_TEST)\(' "$file" || continue
    echo "$file"
done <"$sources" >"$users"
if [ "$(wc -l <"$users")" -ge 4 ]; then
    mkdir -p "$(dirname "$pch")"
    echo '#include <gtest/gtest.h>' >"$pch"
    IFS=$'\t' read -r dir cmd _ < <(grep -P "\t$top/tests/" "$sources" | head -1)
    (cd "$dir" && eval "$cmd" -x c++-header -o "$pch.gch" "$pch")
    awk -F'\t' -v OFS='\t' -v pch="$pch" 'NR == FNR { use[$0] = 1; next } $3 in use { $2 = $2 " -include " pch } 1' \
        "$users" "$sources" >"$sources.pch"
    mv "$sources.pch" "$sources"
fi
checked="$build/each.checked"
cat "$sources" "$headers" >"$checked"
if [ -f "$selected" ]; then
    echo "compile_each: $(wc -l <"$checked") of $(wc -l <"$sources.all") sources and their headers changed since" \
        "${base:0:12} or include what changed"
fi

check() { # directory, command, file
    local out
    if [[ "$3" == *.h ]]; then
        # The header as the only include of a unit: what it needs, it includes.
        out="$(cd "$1" && printf '#include "%s"\n' "$3" | eval "$2" -x c++ -fsyntax-only - 2>&1)" || {
            printf 'compile_each: %s does not compile on its own:\n%s\n' "${3#"$top"/}" "$out" >&2
            return 1
        }
    else
        out="$(cd "$1" && eval "$2" -fsyntax-only "$3" 2>&1)" || {
            printf 'compile_each: %s does not compile on its own:\n%s\n' "${3#"$top"/}" "$out" >&2
            return 1
        }
    fi
}
export -f check
export top

count="$(wc -l <"$checked")"
if ! tr '\n' '\0' <"$checked" |
    xargs -0 -P "$jobs" -I{} bash -c 'IFS=$'"'"'\t'"'"' read -r d c f <<<"$1"; check "$d" "$c" "$f"' _ {}; then
    echo "compile_each: some of the $count files do not compile on their own" >&2
    exit 1
fi
echo "compile_each: all $count sources and headers compile on their own"
