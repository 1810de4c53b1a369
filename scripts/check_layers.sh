#!/usr/bin/env bash
# Fails when an include or a link edge crosses the layer table of docs/architecture.md: every
# `#include "<folder>/..."` of a file under src/, every target_link_libraries edge of the
# CMakeLists.txt files under src/, and the libraries the core's test executables and the image
# readers' fuzz targets link.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

# The layer of a path below src/ ("core/Globalfkt.h", "ui/main/Main.h", "vcl/qt/QtForm.h").
layer_of_path() {
    case "$1" in
    vcl/qt/*) echo "vcl/qt" ;;
    ui/*) echo "ui" ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
    esac
}

# The layer of a library target; "" for what the table does not govern (options, Qt, threads).
layer_of_target() {
    case "$1" in
    orvell_rtl) echo rtl ;;
    orvell_record) echo record ;;
    orvell_io | orvell_smartcard) echo io ;;
    orvell_crypto) echo crypto ;;
    orvell_link) echo link ;;
    orvell_core) echo core ;;
    orvell_cfgimage) echo cfgimage ;;
    orvell_legacy) echo legacy ;;
    orvell_voice) echo voice ;;
    orvell_convcenter) echo convcenter ;;
    orvell_report) echo report ;;
    orvell_vcl) echo vcl ;;
    orvell_vclqt | orvell_qtsound) echo vcl/qt ;;
    orvell_ui_*) echo ui ;;
    orvell_pages | orvell_app_player | OrvellExtHlpDsk) echo app ;;
    orvell_sim | orvell_screenshot | orvell_test_support) echo test ;;
    *) echo "" ;;
    esac
}

# What a layer may include and link (the table's last column).
allowed() {
    case "$1" in
    rtl) echo "rtl" ;;
    record) echo "record" ;;
    io) echo "io rtl" ;;
    crypto) echo "crypto io rtl" ;;
    link) echo "link crypto io rtl" ;;
    core) echo "core record rtl" ;;
    cfgimage) echo "cfgimage core crypto record rtl" ;;
    legacy) echo "legacy cfgimage core crypto record rtl" ;;
    voice) echo "voice core record rtl" ;;
    convcenter) echo "convcenter core record rtl" ;;
    report) echo "report core record rtl" ;;
    vcl) echo "vcl rtl" ;;
    vcl/qt) echo "vcl/qt vcl rtl" ;;
    ui) echo "ui report voice convcenter core cfgimage legacy crypto link io record vcl rtl" ;;
    app) echo "app ui report voice convcenter core cfgimage legacy crypto link io record vcl vcl/qt rtl" ;;
    *) echo "" ;;
    esac
}

may() { # layer, used layer
    local a
    for a in $(allowed "$1"); do [ "$a" = "$2" ] && return 0; done
    return 1
}

failures=0
fail() {
    echo "layer check: $*" >&2
    failures=$((failures + 1))
}

# ---- Includes -------------------------------------------------------------------------------
# One awk pass over every include line of src/: the file's layer against the included one's.
include_report="$(
    grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' src |
        awk -v table="$(for l in rtl record io crypto link core cfgimage legacy voice convcenter report vcl vcl/qt ui app; do
            printf '%s=%s;' "$l" "$(allowed "$l")"
        done)" '
        function layer(path,    n, part) {
            n = split(path, part, "/")
            if (n < 2) return ""
            if (part[1] == "vcl" && part[2] == "qt" && n > 2) return "vcl/qt"
            return part[1]
        }
        BEGIN {
            n = split(table, rows, ";")
            for (i = 1; i <= n; i++) {
                if (rows[i] == "") continue
                split(rows[i], kv, "=")
                m = split(kv[2], uses, " ")
                known[kv[1]] = 1
                for (j = 1; j <= m; j++) ok[kv[1] SUBSEP uses[j]] = 1
            }
        }
        {
            file = $0; sub(/:.*/, "", file)
            rest = substr($0, length(file) + 2)
            line = rest; sub(/:.*/, "", line)
            target = rest; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
            from = layer(substr(file, 5))
            if (!(from in known)) { print file ": lies in no layer of the table"; next }
            to = layer(target)
            if (to == "") next
            if (!((from SUBSEP to) in ok)) print file ":" line ": " from " includes " target " (" to ")"
        }'
)"
if [ -n "$include_report" ]; then
    while IFS= read -r l; do fail "$l"; done <<<"$include_report"
fi

# ---- Link edges -------------------------------------------------------------------------------
# The calls of a CMake file, one a line with their arguments: "command arg arg ...".
cmake_calls() {
    sed -e 's/#.*$//' "$1" | tr '\n' ' ' | grep -oE '[A-Za-z_]+\([^)]*\)' | sed -E 's/\(/ /; s/\)$//; s/[[:space:]]+/ /g'
}

check_links() { # file, layer of the target's own folder or "" for the target's name
    local file="$1" call cmd target layer lib to
    while IFS= read -r call; do
        read -r cmd target rest <<<"$call"
        [ "$cmd" = "target_link_libraries" ] || continue
        layer="$(layer_of_target "$target")"
        [ -n "$layer" ] || layer="$2"
        [ -n "$layer" ] || continue
        for lib in $rest; do
            case "$lib" in PUBLIC | PRIVATE | INTERFACE) continue ;; esac
            to="$(layer_of_target "$lib")"
            [ -n "$to" ] || continue
            may "$layer" "$to" || fail "$file: $target ($layer) links $lib ($to)"
        done
    done < <(cmake_calls "$file")
}

while IFS= read -r cm; do
    check_links "$cm" ""
done < <(find src -name CMakeLists.txt | sort)

# The core's tests and the fuzz targets build no window: they link only their layer's libraries.
check_test_links() { # file, executable, layer
    local call cmd name rest lib to
    while IFS= read -r call; do
        read -r cmd name rest <<<"$call"
        [ "$name" = "$2" ] || continue
        case "$cmd" in orvell_test | target_link_libraries) ;; *) continue ;; esac
        for lib in $rest; do
            to="$(layer_of_target "$lib")"
            [ -n "$to" ] && [ "$to" != test ] || continue
            may "$3" "$to" || fail "$1: $2 links $lib ($to), which $3 may not"
        done
    done < <(cmake_calls "$1")
}
for pair in rtl_tests:rtl record_tests:record io_tests:io crypto_tests:crypto link_tests:link \
    core_tests:core cfgimage_tests:cfgimage legacy_tests:legacy voice_tests:voice convcenter_tests:convcenter \
    report_tests:report \
    vcl_tests:vcl; do
    check_test_links tests/CMakeLists.txt "${pair%%:*}" "${pair#*:}"
done
check_test_links tests/cfgimage/fuzz/CMakeLists.txt cfgimage_fuzz cfgimage
check_test_links tests/link/fuzz/CMakeLists.txt link_fuzz link
check_test_links tests/legacy/fuzz/CMakeLists.txt legacy_fuzz legacy
check_test_links tests/convcenter/fuzz/CMakeLists.txt convcenter_fuzz convcenter

if [ "$failures" -ne 0 ]; then
    echo "layer check: $failures crossing(s); see docs/architecture.md" >&2
    exit 1
fi
echo "layer check: every include and link edge keeps to docs/architecture.md"
