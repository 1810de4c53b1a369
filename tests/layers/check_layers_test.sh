#!/usr/bin/env bash
# The layer check itself: it passes on the tree as it is, and fails on a copy of the tree with
# one crossing planted, for each kind of crossing below, naming what was planted.
#   bash tests/layers/check_layers_test.sh BUILD_DIR [CASE...]
# BUILD_DIR is a built test build: its static libraries are the ones whose symbols the check
# reads; the case that hides a symbol behind a hand-written declaration adds its object to a
# copy of the core's library. Without cases, all run, LAYERS_TEST_JOBS (default 3) at a time.
# LAYERS_TEST_VERBOSE=1 shows every case's report.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:?usage: $0 BUILD_DIR [CASE...]}" && pwd)"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Each case: its name, what it plants (run in the copy), and what the check must say.
cases=(
    clean
    angle-include
    inc-file
    def-file
    relative-include
    macro-include
    macro-from-outside
    include-folder
    hand-declared-symbol
    transfer-takes-main-symbol
    transfer-links-main
    link-variable
    link-genex
    link-directory-wide
    target-sources
    unknown-library
    outside-library
    test-support-links-ui
    core-test-links-ui
    window-cycle
    table-cycle
)

expect() { # case → the text the check's report must hold
    case "$1" in
    clean) echo "keep to docs/architecture.md" ;;
    angle-include) echo "src/core/ServerNumbers.cpp:1: core includes ui/main/Main.h" ;;
    inc-file) echo "src/core/Planted.inc:2: core includes ui/kit/PageHost.h" ;;
    def-file) echo "core includes ui/kit/PageTable.def" ;;
    relative-include) echo "core includes ../ui/kit/PageHost.h" ;;
    macro-include) echo "src/core/ServerNumbers.cpp:1: core includes ui/kit/PageHost.h" ;;
    macro-from-outside) echo "includes through a macro (ORVELL_PLANTED) defined nowhere in the tree" ;;
    include-folder) echo "orvell_core (core) has the include folder src/ui/kit" ;;
    hand-declared-symbol) echo "orvell_core (core) takes 1 symbol(s) from orvell_ui_main (ui/main), which core may not use: MainForm" ;;
    transfer-takes-main-symbol) echo "orvell_ui_transfer (ui/transfer) takes 1 symbol(s) from orvell_ui_main (ui/main), which ui/transfer may not use: MainForm" ;;
    transfer-links-main) echo "orvell_ui_transfer (ui/transfer) links orvell_ui_main (ui/main), which ui/transfer may not use" ;;
    link-variable) echo "orvell_core (core) links orvell_ui_main (ui/main)" ;;
    link-genex) echo "orvell_core (core) links orvell_ui_kit (ui/kit)" ;;
    link-directory-wide) echo "orvell_core (core) links orvell_vcl (vcl)" ;;
    target-sources) echo "orvell_core (core) compiles src/ui/core/GlobalfktControls.cpp, which lies in ui/core" ;;
    unknown-library) echo "target orvell_planted (static_library) stands in no row" ;;
    outside-library) echo "orvell_core (core) links Qt6::Widgets, which the table does not allow" ;;
    test-support-links-ui) echo "orvell_test_support (tests/support) links orvell_ui_kit (ui/kit)" ;;
    core-test-links-ui) echo "core_tests (tests/core) links orvell_ui_core (ui/core)" ;;
    window-cycle) echo "orvell_ui_kit (ui/kit) links orvell_ui_main (ui/main)" ;;
    table-cycle) echo "the table has a cycle: ui/core -> ui/main -> ui/core" ;;
    esac
}

plant() { # case; the copy is the current folder
    local core="src/core/CMakeLists.txt"
    case "$1" in
    clean) ;;
    angle-include) sed -i '1i #include <ui/main/Main.h>' src/core/ServerNumbers.cpp ;;
    inc-file)
        printf '// planted\n#include "ui/kit/PageHost.h"\n' >src/core/Planted.inc
        sed -i '1i #include "core/Planted.inc"' src/core/ServerNumbers.cpp
        ;;
    def-file) sed -i '1i #include "ui/kit/PageTable.def"' src/core/ServerNumbers.cpp ;;
    relative-include) sed -i '1i #include "../ui/kit/PageHost.h"' src/core/ServerNumbers.cpp ;;
    macro-include) sed -i '1i #define ORVELL_PLANTED "ui/kit/PageHost.h"\n#include ORVELL_PLANTED' src/core/ServerNumbers.cpp ;;
    macro-from-outside)
        # The name comes from the compiler's command line, where the check does not look.
        echo 'target_compile_definitions(orvell_core PRIVATE "ORVELL_PLANTED=\"ui/kit/PageHost.h\"")' >>"$core"
        sed -i '1i #include ORVELL_PLANTED' src/core/ServerNumbers.cpp
        ;;
    include-folder)
        echo 'target_include_directories(orvell_core PRIVATE ${PROJECT_SOURCE_DIR}/src/ui/kit)' >>"$core"
        sed -i '1i #include "PageHost.h"' src/core/ServerNumbers.cpp
        ;;
    hand-declared-symbol | transfer-takes-main-symbol)
        # No include names the window: only the library's symbols show it.
        printf 'class TMainForm;\nextern TMainForm* MainForm;\nbool PlantedHasMainWindow() { return MainForm != nullptr; }\n' \
            >"src/$(planted_folder "$1")/Planted.cpp"
        ;;
    transfer-links-main) echo 'target_link_libraries(orvell_ui_transfer PUBLIC orvell_ui_main)' >>src/ui/transfer/CMakeLists.txt ;;
    link-variable) printf 'set(_planted orvell_ui_main)\ntarget_link_libraries(orvell_core PUBLIC ${_planted})\n' >>"$core" ;;
    link-genex) echo 'target_link_libraries(orvell_core PRIVATE $<$<CONFIG:Debug>:orvell_ui_kit>)' >>"$core" ;;
    link-directory-wide) sed -i '1i link_libraries(orvell_vcl)' "$core" ;;
    target-sources) echo 'target_sources(orvell_core PRIVATE ${PROJECT_SOURCE_DIR}/src/ui/core/GlobalfktControls.cpp)' >>"$core" ;;
    unknown-library)
        mkdir -p src/planted
        printf '#include "core/CfgDocument.h"\n' >src/planted/Planted.cpp
        printf 'orvell_library(orvell_planted ${CMAKE_CURRENT_SOURCE_DIR})\ntarget_link_libraries(orvell_planted PUBLIC orvell_core)\n' \
            >src/planted/CMakeLists.txt
        sed -i 's#^add_subdirectory(src/voice)$#&\nadd_subdirectory(src/planted)#' CMakeLists.txt
        ;;
    outside-library) echo 'target_link_libraries(orvell_core PUBLIC Qt6::Widgets)' >>"$core" ;;
    test-support-links-ui) echo 'target_link_libraries(orvell_test_support PUBLIC orvell_ui_kit)' >>tests/CMakeLists.txt ;;
    core-test-links-ui) sed -i 's#^orvell_test(core_tests \(.*\) orvell_core #orvell_test(core_tests \1 orvell_core orvell_ui_core #' tests/CMakeLists.txt ;;
    window-cycle) echo 'target_link_libraries(orvell_ui_kit PUBLIC orvell_ui_main)' >>src/ui/kit/CMakeLists.txt ;;
    table-cycle) sed -i 's#^\(| `ui/core/` .*| \)`core`, `record`, `vcl`, `rtl` *|$#\1`ui/main`, `core`, `record`, `vcl`, `rtl` |#' docs/architecture.md ;;
    *)
        echo "no case $1" >&2
        return 1
        ;;
    esac
}

# Where a case that hides a symbol behind a hand-written declaration plants it: the folder and
# its library.
planted_folder() { [ "$1" = transfer-takes-main-symbol ] && echo ui/transfer || echo core; }

# A built tree whose library of the planted folder holds the planted object: links to the test
# build's libraries, and a copy of that library with the object compiled as the build compiles
# the folder.
built_with_planted_object() { # copy folder, case → prints the built folder
    local copy="$1" built="$work/$2.built" folder entry dir cmd lib
    folder="$(planted_folder "$2")"
    mkdir -p "$built"
    (cd "$build" && find . -name 'lib*.a') | while read -r lib; do
        mkdir -p "$built/$(dirname "$lib")"
        ln -s "$build/$lib" "$built/$lib"
    done
    lib="$(cd "$built" && find . -name "liborvell_${folder//\//_}.a" -print -quit)"
    rm "$built/$lib"
    cp "$build/$lib" "$built/$lib"
    # The command that compiles a source of the folder (compile_commands.json: directory,
    # command, file, output, a line each).
    entry="$(awk -v f="/src/$folder/" '/"directory":/ { d = $0 } /"command":/ { c = $0 } /"file":/ && index($0, f) { print d; print c; exit }' \
        "$build/compile_commands.json")"
    dir="$(sed -n '1s/.*"directory": *"\(.*\)",*$/\1/p' <<<"$entry")"
    cmd="$(sed -n '2s/.*"command": *"\(.*\)",*$/\1/p' <<<"$entry" | sed 's/\\"/"/g')"
    cmd="$(sed -E "s# -o [^ ]+ -c [^ ]+\$# -o $built/planted.o -c $copy/src/$folder/Planted.cpp#" <<<"$cmd")"
    (cd "$dir" && eval "$cmd") >&2
    ar q "$built/$lib" "$built/planted.o"
    echo "$built"
}

run_case() { # case, worker's copy → 0 when the check behaves
    local name="$1" copy="$2" log="$work/$1.log" built="$build" status=0
    # The tree afresh; the configured folder stays, so the check only configures again.
    mkdir -p "$copy"
    find "$copy" -mindepth 1 -maxdepth 1 ! -name build-layers -exec rm -rf {} +
    tar -C "$top" --exclude='./build*' --exclude=./.git --exclude=./out -cf - . | tar -C "$copy" -xf -
    (cd "$copy" && plant "$name")
    case "$name" in
    hand-declared-symbol | transfer-takes-main-symbol) built="$(built_with_planted_object "$copy" "$name")" ;;
    clean) ;;
    # The other crossings show in the configured tree and the includes alone: reading every
    # library's symbols (most of a case's time) would only repeat the clean case's look.
    *) built="" ;;
    esac
    LAYERS_DIR="$copy/build-layers" bash "$copy/scripts/check_layers.sh" "$built" >"$log" 2>&1 || status=$?
    local want
    want="$(expect "$name")"
    [ -z "${LAYERS_TEST_VERBOSE:-}" ] || sed "s/^/$name: /" "$log" >&2
    # A case that changes what a configure reads must have had the copy configured anew, the
    # one before it in this copy having been configured from other build files.
    if [[ " ${unchanged_build[*]} " != *" $name "* ]] && grep -q "is configured from these build files already" "$log"; then
        echo "FAILED $name: the check took the copy's earlier configure for a changed build" >&2
        sed 's/^/    /' "$log" >&2
        return 1
    fi
    if [ "$name" = clean ]; then
        [ "$status" -eq 0 ] && grep -qF -- "$want" "$log" && return 0
        echo "FAILED $name: the check does not pass on the tree as it is" >&2
    else
        [ "$status" -ne 0 ] && grep -qF -- "$want" "$log" && return 0
        echo "FAILED $name: the check (exit $status) does not say: $want" >&2
    fi
    sed 's/^/    /' "$log" >&2
    return 1
}

# The cases dealt out to the workers, each with a copy of its own that it runs them in, one
# after the other, taking the next from the queue as it finishes one. The cases that plant in
# the sources alone follow the clean case in one worker: their build files are the clean tree's,
# so the check finds the copy configured already (it configures again when anything a configure
# reads differs: the symbol cases add a source, the others change the build files). The costly
# ones come first, so that no worker ends the test alone.
unchanged_build=(clean angle-include def-file relative-include macro-include table-cycle)
[ "$#" -gt 0 ] && cases=("$@")
queue=()
in_group=" "
for name in "${unchanged_build[@]}"; do
    for c in "${cases[@]}"; do [ "$c" = "$name" ] && in_group+="$name "; done
done
[ "$in_group" = " " ] || queue+=("$in_group")
for name in hand-declared-symbol transfer-takes-main-symbol "${cases[@]}"; do
    [[ "$in_group" == *" $name "* || " ${queue[*]} " == *" $name "* ]] && continue
    for c in "${cases[@]}"; do [ "$c" = "$name" ] && queue+=("$name") && break; done
done
jobs="${LAYERS_TEST_JOBS:-3}"
echo 0 >"$work/next"
take() { # → the next entry of the queue (its index), or nothing when it is empty
    (
        flock 9
        local n
        n="$(cat "$work/next")"
        echo $((n + 1)) >"$work/next"
        echo "$n"
    ) 9>"$work/queue.lock"
}
for ((w = 0; w < jobs; w++)); do
    (
        failed=0
        while :; do
            i="$(take)"
            [ "$i" -lt "${#queue[@]}" ] || break
            for name in ${queue[i]}; do
                run_case "$name" "$work/copy$w" || failed=$((failed + 1))
            done
        done
        echo "$failed" >"$work/failed$w"
    ) &
done
wait
failed=0
for ((w = 0; w < jobs; w++)); do failed=$((failed + $(cat "$work/failed$w"))); done
if [ "$failed" -ne 0 ]; then
    echo "layer check test: $failed of ${#cases[@]} case(s) failed" >&2
    exit 1
fi
planted=0
for name in "${cases[@]}"; do [ "$name" = clean ] || planted=$((planted + 1)); done
echo "layer check test: the check passes on the tree and fails on each of $planted planted crossings"
