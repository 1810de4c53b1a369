#!/usr/bin/env bash
# The layer check itself: it passes on the tree as it is, and fails on copies of the tree with
# crossings planted, for each kind of crossing below, naming each that was planted.
#   bash tests/layers/check_layers_test.sh BUILD_DIR [CASE...]
# BUILD_DIR is a built test build: its static libraries are the ones whose symbols the check
# reads; a case that hides a symbol behind a hand-written declaration adds its object to a copy
# of its folder's library. The crossings are planted many to a copy (groups below), so that one
# configure serves them; the check reports every crossing it finds, and each case's line must
# be in its copy's report. Without cases, all run, LAYERS_TEST_JOBS (default 3) copies at a
# time; named cases run in their groups without the rest, so that one case named runs alone.
# LAYERS_TEST_VERBOSE=1 shows every report. LAYERS_TEST_PROVE=1 proves the groups sound (slow,
# two configures a case: run it when a group or a plant changes): each case of a group also
# runs alone and must be told, and its group without it must not tell its line.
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
    helpdesk-includes-main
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
    helpdesk-includes-main) echo "src/ui/helpdesk/FormClock.cpp:1: ui/helpdesk includes ui/main/Main.h" ;;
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
    # The helpdesk view works for its host: the main window's header is out of its reach.
    helpdesk-includes-main) sed -i '1i #include "ui/main/Main.h"' src/ui/helpdesk/FormClock.cpp ;;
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
symbol_case() { [ "$1" = hand-declared-symbol ] || [ "$1" = transfer-takes-main-symbol ]; }

# The cases whose plants change nothing a configure reads (the sources alone; the table's cycle
# is in docs/architecture.md). The check may find a copy configured already only where the
# plants of the other cases are the same as in the copy's last check.
unchanged_build=(clean angle-include helpdesk-includes-main def-file relative-include macro-include table-cycle)
# The planted crossings, a group to a copy, planted in this order: one configure serves a
# group, and the check reports every crossing it finds. No plant of a group makes another's
# line appear, or hides it (LAYERS_TEST_PROVE=1 shows it): each link planted is its target's
# own edge, which the check always tells, while what it brings along is seen through it; no
# two plant the same edge, nor both an include through ORVELL_PLANTED and its definition. Of
# the includes planted at the top of src/core/ServerNumbers.cpp, only the last planted keeps
# line 1, so a group's last is the one whose line says line 1.
groups=(
    # Every crossing but one, with the symbols (a built tree, every library's symbols read;
    # the planted library, which the built tree lacks, is told of too).
    "hand-declared-symbol transfer-takes-main-symbol include-folder macro-from-outside inc-file target-sources link-genex link-variable link-directory-wide outside-library unknown-library transfer-links-main helpdesk-includes-main test-support-links-ui core-test-links-ui window-cycle def-file relative-include table-cycle angle-include"
    # The macro defined as a file name, which would make macro-from-outside's known, and whose
    # line says line 1 too. In the sources alone: it follows the clean tree in its copy.
    "macro-include"
)

# A built tree for the symbol cases: links to the test build's libraries (the check finds one
# by its name alone), and for each case a copy of its folder's library with the planted object
# added, compiled as the build compiles that folder.
built_with_planted_objects() { # copy folder, built folder, case... → 0 when all built
    local copy="$1" built="$2" name folder lib entry dir cmd pids=() pid failed=0
    shift 2
    rm -rf "$built"
    mkdir -p "$built"
    find "$build" -name 'lib*.a' -exec ln -s -t "$built" {} + || return 1
    for name in "$@"; do
        folder="$(planted_folder "$name")"
        lib="liborvell_${folder//\//_}.a"
        rm "$built/$lib" && cp "$(find "$build" -name "$lib" -print -quit)" "$built/$lib" || return 1
        # The command that compiles a source of the folder (compile_commands.json: directory,
        # command, file, output, a line each).
        entry="$(awk -v f="/src/$folder/" '/"directory":/ { d = $0 } /"command":/ { c = $0 } /"file":/ && index($0, f) { print d; print c; exit }' \
            "$build/compile_commands.json")"
        dir="$(sed -n '1s/.*"directory": *"\(.*\)",*$/\1/p' <<<"$entry")"
        cmd="$(sed -n '2s/.*"command": *"\(.*\)",*$/\1/p' <<<"$entry" | sed 's/\\"/"/g')"
        cmd="$(sed -E "s# -o [^ ]+ -c [^ ]+\$# -o $built/$name.o -c $copy/src/$folder/Planted.cpp#" <<<"$cmd")"
        (cd "$dir" && eval "$cmd" && ar q "$built/$lib" "$built/$name.o") &
        pids+=("$!")
    done
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    return "$failed"
}

run_copy() { # worker's copy, a case whose line must not show (or ""), the cases planted → the failed cases' count
    local copy="$1" absent="$2" status=0 name want failed=0 built="" symbols=() log old label build_plants=""
    shift 2
    log="$(mktemp "$work/log.XXXXXX")"
    # The tree afresh; the configured folder stays where it was, so the check only configures
    # again. The old tree goes in the background (deleting takes the disk a while, not the CPU).
    if [ -d "$copy" ]; then
        old="$(mktemp -d "$work/old.XXXXXX")"
        mv "$copy" "$old/tree"
        mkdir "$copy"
        [ ! -d "$old/tree/build-layers" ] || mv "$old/tree/build-layers" "$copy/"
        rm -rf "$old" &
    fi
    mkdir -p "$copy"
    tar -C "$top" --exclude='./build*' --exclude=./.git --exclude=./out -cf - . | tar -C "$copy" -xf -
    for name in "$@"; do
        if ! (cd "$copy" && plant "$name"); then
            echo "FAILED $name: its crossing does not plant" >&2
            return 1
        fi
        symbol_case "$name" && symbols+=("$name")
    done
    if [ "${#symbols[@]}" -gt 0 ]; then
        built="$copy.built"
        if ! built_with_planted_objects "$copy" "$built" "${symbols[@]}" >"$log" 2>&1; then
            echo "FAILED ${symbols[*]}: the planted object does not build into its library" >&2
            sed 's/^/    /' "$log" >&2
            return "${#symbols[@]}"
        fi
    elif [ "$*" = clean ]; then
        built="$build"
    fi
    # The other crossings show in the configured tree and the includes alone: reading every
    # library's symbols would only repeat the clean case's look.
    LAYERS_DIR="$copy/build-layers" bash "$copy/scripts/check_layers.sh" "$built" >"$log" 2>&1 || status=$?
    if [ -n "${LAYERS_TEST_VERBOSE:-}" ]; then
        label="$1${2:++}${absent:+-$absent}"
        { echo "$label: planted $*"; sed "s/^/$label: /" "$log"; } >&2
    fi
    # A copy whose last check (last_build_plants, the worker's own) saw other plants that change
    # what a configure reads must have been configured anew.
    for name in "$@"; do [[ " ${unchanged_build[*]} " == *" $name "* ]] || build_plants+=" $name"; done
    if [ -n "${last_build_plants+set}" ] && [ "$build_plants" != "$last_build_plants" ] &&
        grep -q "is configured from these build files already" "$log"; then
        echo "FAILED $*: the check took the copy's earlier configure (planted:${last_build_plants:- nothing}) for a changed build" >&2
        sed 's/^/    /' "$log" >&2
        return $#
    fi
    last_build_plants="$build_plants"
    if [ "$*" = clean ]; then
        [ "$status" -eq 0 ] && grep -qF -- "$(expect clean)" "$log" && return 0
        echo "FAILED clean: the check does not pass on the tree as it is" >&2
        failed=1
    else
        for name in "$@"; do
            want="$(expect "$name")"
            [ "$status" -ne 0 ] && grep -qF -- "$want" "$log" && continue
            echo "FAILED $name${2:+ (planted together: $*)}: the check (exit $status) does not say: $want" >&2
            failed=$((failed + 1))
        done
        if [ -n "$absent" ] && grep -qF -- "$(expect "$absent")" "$log"; then
            echo "FAILED $absent: its group tells its line without its plant (planted: $*): $(expect "$absent")" >&2
            failed=$((failed + 1))
        fi
    fi
    [ "$failed" -eq 0 ] || sed 's/^/    /' "$log" >&2
    return "$failed"
}

# Each case stands in one place: the clean tree, or one group.
for name in "${cases[@]}"; do
    n=0
    for entry in clean "${groups[@]}"; do [[ " $entry " == *" $name "* ]] && n=$((n + 1)); done
    [ "$n" -eq 1 ] || { echo "layer check test: case $name stands in $n places of the groups" >&2; exit 1; }
done
[ "$#" -gt 0 ] && cases=("$@")
for name in "${cases[@]}"; do
    [ -n "$(expect "$name")" ] || { echo "layer check test: no case $name" >&2; exit 1; }
done
wanted() { [[ " ${cases[*]} " == *" $1 "* ]]; }

# What the workers run, each in a copy of its own, taking the next entry from the queue as it
# finishes one: an entry is runs apart by ";", one after another in the copy; a run is the
# cases planted together after a ":", and before it the case whose line it must not tell. The
# first group (two compiles, a configure, every library's symbols) beside the clean tree (a
# configure, every library's symbols), which the second group follows in its copy, configured.
selected=()
for entry in "${groups[@]}"; do
    members=""
    for name in $entry; do wanted "$name" && members+="${members:+ }$name"; done
    selected+=("$members")
done
queue=()
[ -z "${selected[0]}" ] || queue+=(":${selected[0]}")
chain=""
wanted clean && chain=":clean"
[ -z "${selected[1]}" ] || chain+="${chain:+;}:${selected[1]}"
[ -z "$chain" ] || queue+=("$chain")
if [ -n "${LAYERS_TEST_PROVE:-}" ]; then
    for members in "${selected[@]}"; do
        read -ra group <<<"$members"
        [ "${#group[@]}" -gt 1 ] || continue
        for name in "${group[@]}"; do
            rest=""
            for other in "${group[@]}"; do [ "$other" = "$name" ] || rest+="${rest:+ }$other"; done
            queue+=(":$name" "$name:$rest")
        done
    done
fi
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
            IFS=';' read -ra runs <<<"${queue[i]}"
            for run in "${runs[@]}"; do
                # shellcheck disable=SC2086 # the cases, apart by spaces
                run_copy "$work/copy$w" "${run%%:*}" ${run#*:} || failed=$((failed + $?))
            done
        done
        # Its copy goes while the others still work.
        rm -rf "$work/copy$w" "$work/copy$w.built"
        wait
        echo "$failed" >"$work/failed$w"
    ) &
done
wait
failed=0
for ((w = 0; w < jobs; w++)); do failed=$((failed + $(cat "$work/failed$w"))); done
if [ "$failed" -ne 0 ]; then
    echo "layer check test: $failed case(s) failed" >&2
    exit 1
fi
planted=0
for name in "${cases[@]}"; do [ "$name" = clean ] || planted=$((planted + 1)); done
echo "layer check test: the check passes on the tree and fails on each of $planted planted crossings${LAYERS_TEST_PROVE:+, each told alone and by its own plant in its group}"
