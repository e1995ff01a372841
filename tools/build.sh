#!/usr/bin/env bash
# Sets up, builds and runs Tessaline on Debian 12.
#   tools/build.sh main   build, then run the main job
#   tools/build.sh test   build, then run every test
# TSL_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer (folder build-asan).
set -euo pipefail
mode=${1:-test}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

bash tools/deps.sh

build=build
flags=()
if [ "${TSL_SANITIZE:-0}" = 1 ]; then
  build=build-asan
  flags+=(-DTSL_SANITIZE=ON -DTSL_BENCH=OFF)
fi
jobs=$(nproc)

cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

case "$mode" in
  test)
    ctest --test-dir "$build" -j "$jobs" --output-on-failure
    ;;
  main)
    # The host program loads the version 26 build; its Documents, library and
    # installation folders live under $build/run.
    "$build/tools/host/tessaline_host" --work "$build/run" "$build/Src/tessaline_26.so"
    ;;
  *)
    echo "usage: tools/build.sh main|test" >&2
    exit 2
    ;;
esac
