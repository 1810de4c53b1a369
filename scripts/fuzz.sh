#!/usr/bin/env bash
# Fuzzes the image readers, the WAV reader, the central server's receiver, the device
# table's reader and CSV import, the update file's reader and the helpdesk report readers for a bounded
# time: builds the libFuzzer targets with clang in build-fuzz, seeds the image reader with
# written images (one per device type, and some with modules), the older generations' readers
# with the fixture builder's images and hand-made ones of every device type, the WAV reader
# with a file of each accepted form, the receiver with a few connections and the device table
# with tables of both layouts and CSV lists, the update file's reader with a file of every key
# and a few small ones, and runs them side
# by side, each for its share of the time. Any sanitizer finding fails the script; the input that
# caused it lands in build-fuzz/fuzz-artifacts/ (the receiver's in build-fuzz/fuzz-artifacts-server/).
#   FUZZ_SECONDS    fuzzing time of all targets together in seconds (default 60), shared by the
#                   table below
#   FUZZ_JOBS       build jobs (default: ninja's choice)
#   FUZZ_PARALLEL   targets fuzzed side by side, each for its own time (default: one per core)
#   FUZZ_BUILD_ONLY=1  builds the targets and stops (CI builds them ahead)
#   FUZZ_SHARES_ONLY=1 checks the shares, prints them and stops
#   TEST_BUILD_DIR  a test build whose cfgimage_tests writes the seeds (default build-test);
#                   without one, cfgimage_tests is built in build-fuzz as well.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

build="${FUZZ_BUILD_DIR:-$top/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
case "$seconds" in ''|*[!0-9]*) echo "fuzz.sh: FUZZ_SECONDS must be a number" >&2; exit 2 ;; esac

# Every target fuzzes for its weight's part of FUZZ_SECONDS. The readers of files that come from
# outside weigh most: the image reader (every file a user opens or a device sends) and the older
# generations' readers (files of unknown age and origin) each keep at least a fifth of the whole;
# every other target at least a twelfth. A target added without a look at the table takes its
# part from the others: once one of them would fall below its floor, the script fails, and the
# weights or floors want a new decision (a longer FUZZ_SECONDS shares the same parts).
#   key       target            weight  floor (1/n of the whole)
shares=(
    "image    cfgimage_fuzz     2       5"
    "legacy   legacy_fuzz       2       5"
    "wav      wav_fuzz          1       12"
    "server   link_fuzz         1       12"
    "table    convcenter_fuzz   1       12"
    "update   update_fuzz       1       12"
    "helpdesk helpdesk_fuzz     1       12"
)
declare -A target weight floor share
keys_in_table=()
total=0
for row in "${shares[@]}"; do
    read -r k t w f <<<"$row"
    keys_in_table+=("$k")
    target[$k]=$t
    weight[$k]=$w
    floor[$k]=$f
    total=$((total + w))
done
short=0
for k in "${keys_in_table[@]}"; do
    # weight / total >= 1 / floor, in whole numbers.
    if [ $((weight[$k] * floor[$k])) -lt "$total" ]; then
        echo "fuzz.sh: the share of $k (${weight[$k]} of $total) is below its floor of 1/${floor[$k]}" >&2
        short=1
    fi
    share[$k]=$((seconds * weight[$k] / total))
    [ "${share[$k]}" -ge 1 ] || share[$k]=1
done
[ "$short" = 0 ] || exit 1
if [ "${FUZZ_SHARES_ONLY:-}" = 1 ]; then
    for k in "${keys_in_table[@]}"; do
        echo "$k ${share[$k]} s (${weight[$k]} of $total, floor 1/${floor[$k]})"
    done
    exit 0
fi

jobs=()
[ -n "${FUZZ_JOBS:-}" ] && jobs=(-j"$FUZZ_JOBS")
cxx="$(command -v clang++-14 || command -v clang++ || true)"
if [ -z "$cxx" ]; then
    echo "fuzz.sh: clang++ is not installed" >&2
    exit 2
fi

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DORVELL_FUZZ=ON -DORVELL_BENCH=OFF \
    >/dev/null
targets=()
for k in "${keys_in_table[@]}"; do targets+=("${target[$k]}"); done
ninja -C "$build" "${jobs[@]}" "${targets[@]}"
[ "${FUZZ_BUILD_ONLY:-}" = 1 ] && exit 0

# The seeds: the round trip of every device type writes its image.
testdir="${TEST_BUILD_DIR:-$top/build-test}/tests"
if [ ! -x "$testdir/cfgimage_tests" ] || [ ! -x "$testdir/legacy_tests" ]; then
    ninja -C "$build" "${jobs[@]}" cfgimage_tests legacy_tests
    testdir="$build/tests"
fi
tests="$testdir/cfgimage_tests"
seeds="$build/fuzz-seeds"
rm -rf "$seeds"
mkdir -p "$seeds"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 ORVELL_FUZZ_CORPUS="$seeds" \
    "$tests" --gtest_filter='DeviceTypes/ImageFileRoundTrip.*' --gtest_brief=1
count="$(find "$seeds" -type f | wc -l)"
if [ "$count" -lt 13 ]; then
    echo "fuzz.sh: expected 13 seed images, got $count" >&2
    exit 1
fi
# ...and the fuzz target adds images with the module kinds the round trip does not fit.
ASAN_OPTIONS=detect_leaks=0 ORVELL_FUZZ_WRITE_SEEDS="$seeds" "$build/tests/cfgimage/fuzz/cfgimage_fuzz"

# The older generations: the fixture builder's images of every generation, and the target's
# own hand-made images of every device type.
legacy_seeds="$build/fuzz-seeds-legacy"
rm -rf "$legacy_seeds"
mkdir -p "$legacy_seeds"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 ORVELL_FUZZ_CORPUS="$legacy_seeds" \
    "$testdir/legacy_tests" --gtest_filter='*FixtureImages*' --gtest_brief=1
ASAN_OPTIONS=detect_leaks=0 ORVELL_FUZZ_WRITE_SEEDS="$legacy_seeds" "$build/tests/legacy/fuzz/legacy_fuzz"

# New inputs go to the corpus folders (kept between runs of the same build folder).
corpus="$build/fuzz-corpus"
legacy_corpus="$build/fuzz-corpus-legacy"
artifacts="$build/fuzz-artifacts"
mkdir -p "$corpus" "$legacy_corpus" "$artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# The WAV reader and the central server's receiver: their own seeds (written by the targets
# themselves), corpus and artifacts.
wav_seeds="$build/fuzz-seeds-wav"
wav_corpus="$build/fuzz-corpus-wav"
rm -rf "$wav_seeds"
mkdir -p "$wav_corpus"
ORVELL_FUZZ_WRITE_SEEDS="$wav_seeds" "$build/tests/voice/fuzz/wav_fuzz"
server_seeds="$build/fuzz-seeds-server"
server_corpus="$build/fuzz-corpus-server"
server_artifacts="$build/fuzz-artifacts-server"
rm -rf "$server_seeds"
mkdir -p "$server_seeds" "$server_corpus" "$server_artifacts"
ORVELL_FUZZ_WRITE_SEEDS="$server_seeds" "$build/tests/link/fuzz/link_fuzz"
table_seeds="$build/fuzz-seeds-table"
table_corpus="$build/fuzz-corpus-table"
rm -rf "$table_seeds"
mkdir -p "$table_corpus"
ORVELL_FUZZ_WRITE_SEEDS="$table_seeds" "$build/tests/convcenter/fuzz/convcenter_fuzz"
update_seeds="$build/fuzz-seeds-update"
update_corpus="$build/fuzz-corpus-update"
rm -rf "$update_seeds"
mkdir -p "$update_corpus"
ORVELL_FUZZ_WRITE_SEEDS="$update_seeds" "$build/tests/update/fuzz/update_fuzz"
helpdesk_seeds="$build/fuzz-seeds-helpdesk"
helpdesk_corpus="$build/fuzz-corpus-helpdesk"
rm -rf "$helpdesk_seeds"
mkdir -p "$helpdesk_seeds" "$helpdesk_corpus"
ORVELL_FUZZ_WRITE_SEEDS="$helpdesk_seeds" "$build/tests/transfer/fuzz/helpdesk_fuzz"

# Each target runs single-threaded for its own time, so up to FUZZ_PARALLEL of them (default:
# one per core) run side by side; each one's output is shown once it has ended, the longest
# first. Any of them failing fails the script, after all have ended.
parallel="${FUZZ_PARALLEL:-$(nproc)}"
[ "$parallel" -ge 1 ] || parallel=1
logs="$build/fuzz-logs"
rm -rf "$logs"
mkdir -p "$logs"
keys=()
declare -A what
fuzz() { # key, what it fuzzes, then the command (its time limit follows from the key's share)
    local key="$1"
    if [ -z "${share[$key]:-}" ]; then
        echo "fuzz.sh: $key has no row in the table of shares" >&2
        exit 1
    fi
    what[$key]="$2 for ${share[$key]} s"
    shift 2
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
    echo "== fuzzing ${what[$key]} (started) =="
    keys+=("$key")
    # The subshell always ends well; the fuzzer's own status goes to its .rc file.
    (if "$@" -max_total_time="${share[$key]}" >"$logs/$key.log" 2>&1; then echo 0; else echo $?; fi \
        >"$logs/$key.rc") &
}
fuzz image "the image reader" \
    "$build/tests/cfgimage/fuzz/cfgimage_fuzz" -max_len=35560 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds"
fuzz legacy "the older generations' readers" \
    "$build/tests/legacy/fuzz/legacy_fuzz" -max_len=35004 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/legacy-" "$legacy_corpus" \
    "$legacy_seeds"
fuzz wav "the WAV reader" \
    "$build/tests/voice/fuzz/wav_fuzz" -max_len=8192 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/wav-" "$wav_corpus" "$wav_seeds"
fuzz server "the central server's receiver" \
    "$build/tests/link/fuzz/link_fuzz" -max_len=8192 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$server_artifacts/" "$server_corpus" \
    "$server_seeds"
fuzz table "the device table's reader and CSV import" \
    "$build/tests/convcenter/fuzz/convcenter_fuzz" -max_len=16384 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/table-" "$table_corpus" "$table_seeds"
fuzz update "the update file's reader" \
    "$build/tests/update/fuzz/update_fuzz" -max_len=262144 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/update-" "$update_corpus" "$update_seeds"
fuzz helpdesk "the helpdesk report readers" \
    "$build/tests/transfer/fuzz/helpdesk_fuzz" -max_len=512 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/helpdesk-" "$helpdesk_corpus" \
    "$helpdesk_seeds"
wait
failed=0
# A row of the table that was never fuzzed would hold its share for nothing.
for k in "${keys_in_table[@]}"; do
    case " ${keys[*]} " in
    *" $k "*) ;;
    *) echo "fuzz.sh: $k has a share but was not fuzzed" >&2; failed=1 ;;
    esac
done
for key in "${keys[@]}"; do
    echo "== fuzzing ${what[$key]} =="
    cat "$logs/$key.log"
    rc="$(cat "$logs/$key.rc" 2>/dev/null || echo 1)"
    if [ "$rc" != 0 ]; then
        echo "fuzz.sh: fuzzing ${what[$key]} failed (exit status $rc)" >&2
        failed=1
    fi
done
exit "$failed"
