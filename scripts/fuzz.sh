#!/usr/bin/env bash
# Fuzzes the image reader and the WAV reader for a bounded time: builds the libFuzzer targets
# with clang in build-fuzz, seeds the image reader with written images (one per device type,
# and some with modules) and the WAV reader with a file of each accepted form, and runs them
# in turn, each for its share of the time. Any sanitizer finding fails the script; the input
# that caused it lands in build-fuzz/fuzz-artifacts/.
#   FUZZ_SECONDS    total run time in seconds (default 60)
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
ninja -C "$build" "${jobs[@]}" cfgimage_fuzz wav_fuzz
targets=2
share=$((seconds / targets))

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
echo "== fuzzing the image reader for ${share} s =="
"$build/tests/cfgimage/fuzz/cfgimage_fuzz" -max_total_time="$share" -max_len=35560 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds"

# The WAV reader: its own corpus, seeded by the target itself.
wav_seeds="$build/fuzz-seeds-wav"
wav_corpus="$build/fuzz-corpus-wav"
rm -rf "$wav_seeds"
mkdir -p "$wav_corpus"
ORVELL_FUZZ_WRITE_SEEDS="$wav_seeds" "$build/tests/voice/fuzz/wav_fuzz"
echo "== fuzzing the WAV reader for $((seconds - share)) s =="
"$build/tests/voice/fuzz/wav_fuzz" -max_total_time="$((seconds - share))" -max_len=8192 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/wav-" "$wav_corpus" "$wav_seeds"
