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
#   FUZZ_SECONDS    fuzzing time of all targets together in seconds (default 60): a quarter
#                   for the older generations, an eighth each for the WAV reader and the
#                   receiver, a sixteenth each for the device table, the update files and the
#                   helpdesk reports, the rest (five sixteenths) for the image reader
#   FUZZ_JOBS       build jobs (default: ninja's choice)
#   FUZZ_PARALLEL   targets fuzzed side by side, each for its own time (default: one per core)
#   FUZZ_BUILD_ONLY=1  builds the targets and stops (CI builds them ahead)
#   TEST_BUILD_DIR  a test build whose cfgimage_tests writes the seeds (default build-test);
#                   without one, cfgimage_tests is built in build-fuzz as well.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

build="${FUZZ_BUILD_DIR:-$top/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
jobs=()
[ -n "${FUZZ_JOBS:-}" ] && jobs=(-j"$FUZZ_JOBS")
cxx="$(command -v clang++-14 || command -v clang++ || true)"
if [ -z "$cxx" ]; then
    echo "fuzz.sh: clang++ is not installed" >&2
    exit 2
fi

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DORVELL_FUZZ=ON -DORVELL_BENCH=OFF \
    >/dev/null
ninja -C "$build" "${jobs[@]}" cfgimage_fuzz legacy_fuzz wav_fuzz link_fuzz convcenter_fuzz update_fuzz \
    helpdesk_fuzz
[ "${FUZZ_BUILD_ONLY:-}" = 1 ] && exit 0
share() { # the given part of the time, at least a second
    local s=$((seconds / $1))
    [ "$s" -ge 1 ] || s=1
    echo "$s"
}
legacy_seconds=$(share 4)
wav_seconds=$(share 8)
server_seconds=$wav_seconds
table_seconds=$(share 16)
update_seconds=$table_seconds
helpdesk_seconds=$table_seconds
# The shares above leave the image reader the largest part; never less than a second.
image_seconds=$((seconds - legacy_seconds - wav_seconds - server_seconds - table_seconds - update_seconds - helpdesk_seconds))
[ "$image_seconds" -ge 1 ] || image_seconds=1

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
fuzz() { # key, what it fuzzes, then the command
    local key="$1"
    what[$key]="$2"
    shift 2
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
    echo "== fuzzing ${what[$key]} (started) =="
    keys+=("$key")
    # The subshell always ends well; the fuzzer's own status goes to its .rc file.
    (if "$@" >"$logs/$key.log" 2>&1; then echo 0; else echo $?; fi >"$logs/$key.rc") &
}
fuzz image "the image reader for ${image_seconds} s" \
    "$build/tests/cfgimage/fuzz/cfgimage_fuzz" -max_total_time="$image_seconds" -max_len=35560 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds"
fuzz legacy "the older generations' readers for ${legacy_seconds} s" \
    "$build/tests/legacy/fuzz/legacy_fuzz" -max_total_time="$legacy_seconds" -max_len=35004 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/legacy-" "$legacy_corpus" \
    "$legacy_seeds"
fuzz wav "the WAV reader for ${wav_seconds} s" \
    "$build/tests/voice/fuzz/wav_fuzz" -max_total_time="$wav_seconds" -max_len=8192 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/wav-" "$wav_corpus" "$wav_seeds"
fuzz server "the central server's receiver for ${server_seconds} s" \
    "$build/tests/link/fuzz/link_fuzz" -max_total_time="$server_seconds" -max_len=8192 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$server_artifacts/" "$server_corpus" \
    "$server_seeds"
fuzz table "the device table's reader and CSV import for ${table_seconds} s" \
    "$build/tests/convcenter/fuzz/convcenter_fuzz" -max_total_time="$table_seconds" -max_len=16384 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/table-" "$table_corpus" "$table_seeds"
fuzz update "the update file's reader for ${update_seconds} s" \
    "$build/tests/update/fuzz/update_fuzz" -max_total_time="$update_seconds" -max_len=262144 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/update-" "$update_corpus" "$update_seeds"
fuzz helpdesk "the helpdesk report readers for ${helpdesk_seconds} s" \
    "$build/tests/transfer/fuzz/helpdesk_fuzz" -max_total_time="$helpdesk_seconds" -max_len=512 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/helpdesk-" "$helpdesk_corpus" \
    "$helpdesk_seeds"
wait
failed=0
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
