#!/usr/bin/env bash
# Installs what the build needs (Debian 12, as root), builds, and then runs the program or the tests.
#   bash scripts/setup.sh run    build and start the program
#   bash scripts/setup.sh test   build and run every test
# ORVELL_SETUP_UNTIL=packages stops once the packages are installed, =build once the build is
# done (CI installs everything first, then builds the program ahead while the tests run).
# JOBS=N builds and tests with N jobs (default: one per core), for a small or shared machine.
set -euo pipefail
mode="${1:-test}"
jobs="${JOBS:-$(nproc)}"
case "$jobs" in ''|*[!0-9]*|0) echo "JOBS must be a positive number" >&2; exit 2 ;; esac
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth fonts-dejavu-core libssl-dev
          # Announcement playback through Qt Multimedia.
          qt6-multimedia-dev
          # The conversion center's device table (dBASE files).
          libshp-dev
          # The USB way's HID devices, found and watched through udev.
          libudev-dev)
# The tests build with clang, which compiles the sanitizer build in about two thirds of GCC's
# time, and link with lld, which links it in half of gold's time; the sanitizers' runtimes come
# with libclang-rt.
[ "$mode" = test ] && packages+=(clang libclang-rt-14-dev lld)
# The real-window tests: a window manager to run under, and synthetic input (XTest).
[ "$mode" = test ] && packages+=(openbox libxtst-dev)
# The announcement tests compare with an independent G.711 coder and WAV reader.
[ "$mode" = test ] && packages+=(sox)
# The device table's tests compare with an independent dBASE reader and writer, and read its
# multiple index with an independent reader.
[ "$mode" = test ] && packages+=(python3-dbf libdbd-xbase-perl)
# The report's print tests read the printed PDF back with an independent tool.
[ "$mode" = test ] && packages+=(poppler-utils)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ "${ORVELL_SETUP_UNTIL:-}" = packages ] && exit 0

case "$mode" in
# The program alone, optimised, each library compiled as one unit (the quickest first build).
run) build="${BUILD_DIR:-$top/build-release}"
     options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELL_TESTS=OFF -DORVELL_BENCH=OFF -DORVELL_UNITY=ON) ;;
# The tests always run under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang
# (GCC's warnings are errors where CI compiles each changed file on its own).
test) build="${BUILD_DIR:-$top/build-test}"
      options=(-DORVELL_SANITIZE=ON -DORVELL_WERROR=ON -DCMAKE_CXX_COMPILER="$(command -v clang++-14 || command -v clang++)") ;;
*) echo "usage: $0 run|test" >&2; exit 2 ;;
esac
cmake -S "$top" -B "$build" -G Ninja "${options[@]}" ${CMAKE_EXTRA:-} >/dev/null
# To run, the program alone; the tests need everything (the screenshot tool among it).
if [ "$mode" = run ]; then
    ninja -C "$build" -j"$jobs" OrvellExtHlpDsk
else
    ninja -C "$build" -j"$jobs"
fi
[ "${ORVELL_SETUP_UNTIL:-}" = build ] && exit 0

case "$mode" in
run)
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        exec "$build/src/app/OrvellExtHlpDsk"
    fi
    echo "No display: starting the program under a virtual X server." >&2
    exec xvfb-run -a "$build/src/app/OrvellExtHlpDsk"
    ;;
test)
    cd "$build"
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    # Two half cores a core (tests/CMakeLists.txt gives each entry its share): the real-window
    # and soak runs wait on windows and peers about half their time, and the cores they leave
    # idle run the other tests. The layer check's two configures take two cores, which even a
    # one core's budget must hold.
    slots=$((2 * jobs < 4 ? 4 : 2 * jobs))
    spec="$build/ctest-cores.json"
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"half_cores": [{"id": "0", "slots": %d}]}]}\n' \
        "$slots" >"$spec"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$((2 * jobs)) --resource-spec-file "$spec"
    ;;
esac
