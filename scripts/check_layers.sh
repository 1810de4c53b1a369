#!/usr/bin/env bash
# The layer check: fails when the build crosses the tables of docs/architecture.md.
#   bash scripts/check_layers.sh [BUILD_DIR]
# It reads the build as CMake has it: the tree is configured (configure only, every
# configuration, the fuzz targets too where clang is installed) into LAYERS_DIR (default
# build-layers; a folder configured from the same build files before is used as it is), and
# the file API and `cmake --graphviz` give every target, its sources, its include folders and
# every item it links, through variables and generator expressions alike.
# Each must stand in the tables: a target in no row, an edge or an include folder a row does not
# allow, a source outside its row's folder, or a target that reaches what its row must never
# reach fails. Every include of the tree ("..." and <...>, of headers, .inc and .def files) is
# resolved as the compiler would and checked the same way; a macro that names a file to include
# is checked where it is defined. With a built tree (BUILD_DIR, or
# build-test when built) the symbols each static library takes from the others (nm) are
# checked too, which also finds a declaration written by hand instead of an include.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
build="${1:-}"
scratch="${LAYERS_DIR:-$top/build-layers}"
table="$top/docs/architecture.md"

# ---- The build as CMake has it ----------------------------------------------------------------
cxx="$(command -v clang++-14 || command -v clang++ || true)"
options=(-DORVELL_TESTS=ON -DORVELL_BENCH=ON)
if [ -n "$cxx" ]; then
    options+=(-DCMAKE_CXX_COMPILER="$cxx" -DORVELL_FUZZ=ON)
else
    echo "layer check: no clang, so the fuzz targets are not configured and not checked" >&2
fi
# A folder configured before from the same build files is used as it is (the configure is the
# check's longest step; the layer check's own test checks many trees one after the other that
# differ only in their sources). The same means: the same options and CMake, every file the
# configure read (ninja's rule for configuring again lists them) with the same contents, and the
# tree's files by name the same (what any glob finds). Anything else configures anew.
stamp="$scratch/layers-configured.sum"
configured_sum() {
    local rerun="$scratch/CMakeFiles/common.ninja" inputs
    [ -f "$rerun" ] || rerun="$scratch/build.ninja"
    inputs="$(sed -n 's/^build [^:]*build\.ninja: RERUN_CMAKE [^|]*| //p' "$rerun" 2>/dev/null || true)"
    # A name ninja escapes (a space, a colon) is not read back here: then always anew.
    if [ -z "$inputs" ] || [[ "$inputs" == *'$'* ]]; then
        echo "anew $RANDOM$RANDOM$SECONDS"
        return
    fi
    {
        printf '%s\n' "$top" "${options[@]}"
        cmake --version
        sha1sum "$top/scripts/layers/facts.cmake"
        # Some are named from the configured folder. One sha1sum for them all (a process each
        # was most of the check's time); one missing, or no plain file, fails it: then anew.
        tr ' ' '\n' <<<"$inputs" | grep -v '^$' | sort -u | (cd "$scratch" && xargs -r -d '\n' sha1sum -- 2>/dev/null) ||
            echo "missing $RANDOM$RANDOM"
        find "$top" -mindepth 1 \( -path "$top/.git" -o -path "$top/build*" \) -prune -o -print | sort
    } | sha1sum
}
mkdir -p "$scratch/.cmake/api/v1/query"
touch "$scratch/.cmake/api/v1/query/codemodel-v2"

# The symbols are read while CMake configures: every static library of the built tree by its
# name (lib<name>.a, the first that find meets of each name), four at a time (the sanitizers'
# archives are large), each into a file of its name; the static libraries of the configured
# build are then taken from them.
declare -A archive_of=()
built=""
if [ -n "$build" ]; then
    [ -d "$build" ] || { echo "layer check: there is no built tree $build" >&2; exit 1; }
    built="$build"
elif [ -f "$top/build-test/build.ninja" ]; then
    built="$top/build-test"
fi
if [ -n "$built" ]; then
    while IFS= read -r path; do
        name="${path##*/}"
        name="${name#lib}"
        name="${name%.a}"
        [ -n "${archive_of[$name]+set}" ] || archive_of[$name]="$path"
    done < <(find "$built" -name 'lib*.a')
fi
symbols="$scratch/symbols"
rm -rf "$symbols"
mkdir -p "$symbols"
for name in "${!archive_of[@]}"; do printf '%s\0' "$name=${archive_of[$name]}"; done |
    xargs -0 -r -P 4 -I{} bash -c '
        # POSIX format: "name type value size", external symbols only.
        name="${1%%=*}"
        nm -P -g "${1#*=}" 2>/dev/null | awk -v t="$name" '"'"'NF >= 2 && length($2) == 1 { print "Y", t, $2, $1 }'"'"' >"$2/$name"
    ' _ {} "$symbols" &
reading="$!"
# A check that ends early lets the reading end first.
trap '[ -z "$reading" ] || wait "$reading" || true' EXIT
if [ -f "$stamp" ] && [ -f "$scratch/facts.build" ] && [ "$(cat "$stamp")" = "$(configured_sum)" ]; then
    echo "layer check: $scratch is configured from these build files already"
else
    rm -f "$stamp" "$scratch/facts.build" "$scratch"/graph.dot*
    # The whole graph alone, without the two files a target graphviz writes besides it.
    printf 'set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)\nset(GRAPHVIZ_GENERATE_DEPENDERS FALSE)\n' \
        >"$scratch/CMakeGraphVizOptions.cmake"
    if ! cmake -S "$top" -B "$scratch" -G "Ninja Multi-Config" "${options[@]}" --graphviz="$scratch/graph.dot" \
        >"$scratch/configure.log" 2>&1; then
        cat "$scratch/configure.log" >&2
        echo "layer check: the tree does not configure" >&2
        exit 1
    fi
    # What the configure says of the targets and their links, kept with it.
    {
        cmake -DREPLY="$scratch/.cmake/api/v1/reply" -P "$top/scripts/layers/facts.cmake"
        # "a" -> "b"  // a -> b
        sed -nE 's#^.*// ([^ ]+) -> ([^ ]+)$#E \1 \2#p' "$scratch/graph.dot"
    } >"$scratch/facts.build"
    configured_sum >"$stamp"
fi

facts="$scratch/facts"
{
    cat "$scratch/facts.build"
    # Every file of the tree, for the includes to resolve against.
    find src tests tools bench cmake -type f -not -name '*.png' | sed 's/^/F /'
    # Every include of the tree's sources: all of src/, the sources elsewhere.
    {
        find src -type f -not -name CMakeLists.txt
        find tests tools bench -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \
            -o -name '*.c' -o -name '*.inc' -o -name '*.def' -o -name '*.ipp' \)
    } | sort | xargs grep -nE '^[[:space:]]*#[[:space:]]*(include|define)' /dev/null |
        sed -nE -e 's#^([^:]+):([0-9]+):[[:space:]]*\#[[:space:]]*include[[:space:]]*"([^"]+)".*#C \1 \2 q \3#p' \
            -e 's#^([^:]+):([0-9]+):[[:space:]]*\#[[:space:]]*include[[:space:]]*<([^>]+)>.*#C \1 \2 a \3#p' \
            -e 's#^([^:]+):([0-9]+):[[:space:]]*\#[[:space:]]*include[[:space:]]+([A-Za-z_][A-Za-z_0-9]*).*#C \1 \2 m \3#p' \
            -e 's#^([^:]+):([0-9]+):[[:space:]]*\#[[:space:]]*define[[:space:]]+([A-Za-z_][A-Za-z_0-9]*)[[:space:]]+"([^"]+)"[[:space:]]*$#K \3\nC \1 \2 q \4#p' \
            -e 's#^([^:]+):([0-9]+):[[:space:]]*\#[[:space:]]*define[[:space:]]+([A-Za-z_][A-Za-z_0-9]*)[[:space:]]+<([^>]+)>[[:space:]]*$#K \3\nC \1 \2 a \4#p'
} >"$facts"

# ---- The symbols of the built static libraries ------------------------------------------------
static="$(awk '$1 == "T" && $3 == "STATIC_LIBRARY" { print $2 }' "$facts")"
archives=()
if [ -n "$build" ]; then
    for name in $static; do
        if [ -z "${archive_of[$name]+set}" ]; then
            echo "M $name $build" >>"$facts"
            continue
        fi
        archives+=("$name")
    done
elif [ -n "$built" ]; then
    # The test build when it is built through.
    for name in $static; do
        [ -n "${archive_of[$name]+set}" ] || { archives=(); break; }
        archives+=("$name")
    done
fi
if [ "${#archives[@]}" -eq 0 ]; then
    echo "layer check: no built tree, so the symbols are not checked (give the build folder)" >&2
fi
[ -z "$reading" ] || wait "$reading"
reading=""
[ "${#archives[@]}" -eq 0 ] || (cd "$symbols" && cat -- "${archives[@]}") >>"$facts"

report="$(awk -f "$top/scripts/layers/check.awk" "$table" "$facts")"
crossings="$(sed -n 's/^crossings //p' <<<"$report")"
# Mangled names read better demangled.
sed -e '/^crossings /d' -e 's/^/layer check: /' <<<"$report" | c++filt >&2
if [ "$crossings" != 0 ]; then
    echo "layer check: $crossings crossing(s); see the tables of docs/architecture.md" >&2
    exit 1
fi
targets="$(grep -c '^T ' "$facts")"
echo "layer check: $targets targets, their links, include folders and sources, every include and the symbols of ${#archives[@]} libraries keep to docs/architecture.md"
