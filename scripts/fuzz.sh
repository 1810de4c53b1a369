#!/usr/bin/env bash
# Fuzzes the image reader, the WAV reader and the central server's receiver for a bounded
# time: builds the libFuzzer targets with clang in build-fuzz, seeds the image reader with
# written images (one per device type, and some with modules), the WAV reader with a file of
# each accepted form and the receiver with a few connections, and runs them in turn, each for
# its share of the time. Any sanitizer finding fails the script; the input that caused it
# lands in build-fuzz/fuzz-artifacts/ (the receiver's in build-fuzz/fuzz-artifacts-server/).
#   FUZZ_SECONDS    total run time in seconds (default 60): half for the image reader, whose
#                   inputs are large, a quarter each for the WAV reader and the receiver
#   FUZZ_JOBS       build jobs (default: ninja's choice)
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
ninja -C "$build" "${jobs[@]}" cfgimage_fuzz wav_fuzz link_fuzz
quarter=$((seconds / 4))
[ "$quarter" -ge 1 ] || quarter=1
wav_seconds=$quarter
server_seconds=$quarter
image_seconds=$((seconds - wav_seconds - server_seconds))
[ "$image_seconds" -ge 1 ] || image_seconds=1

# The seeds: the round trip of every device type writes its image.
tests="${TEST_BUILD_DIR:-$top/build-test}/tests/cfgimage_tests"
if [ ! -x "$tests" ]; then
    ninja -C "$build" "${jobs[@]}" cfgimage_tests
    tests="$build/tests/cfgimage_tests"
fi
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

# New inputs go to the corpus folder (kept between runs of the same build folder).
corpus="$build/fuzz-corpus"
artifacts="$build/fuzz-artifacts"
mkdir -p "$corpus" "$artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
echo "== fuzzing the image reader for ${image_seconds} s =="
"$build/tests/cfgimage/fuzz/cfgimage_fuzz" -max_total_time="$image_seconds" -max_len=35560 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds"

# The WAV reader: its own corpus, seeded by the target itself.
wav_seeds="$build/fuzz-seeds-wav"
wav_corpus="$build/fuzz-corpus-wav"
rm -rf "$wav_seeds"
mkdir -p "$wav_corpus"
ORVELL_FUZZ_WRITE_SEEDS="$wav_seeds" "$build/tests/voice/fuzz/wav_fuzz"
echo "== fuzzing the WAV reader for ${wav_seconds} s =="
"$build/tests/voice/fuzz/wav_fuzz" -max_total_time="$wav_seconds" -max_len=8192 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/wav-" "$wav_corpus" "$wav_seeds"

# The central server's receiver: its own seeds, corpus and artifacts. Inputs of a few frames.
server_seeds="$build/fuzz-seeds-server"
server_corpus="$build/fuzz-corpus-server"
server_artifacts="$build/fuzz-artifacts-server"
rm -rf "$server_seeds"
mkdir -p "$server_seeds" "$server_corpus" "$server_artifacts"
ORVELL_FUZZ_WRITE_SEEDS="$server_seeds" "$build/tests/link/fuzz/link_fuzz"
echo "== fuzzing the central server's receiver for ${server_seconds} s =="
"$build/tests/link/fuzz/link_fuzz" -max_total_time="$server_seconds" -max_len=8192 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$server_artifacts/" "$server_corpus" "$server_seeds"
