#!/usr/bin/env bash
# Sets up, builds and runs Tessaline on Debian 12.
#   tools/build.sh main [MODEL...]   build, then run the main job (batch import of the
#                                    shipped sample and the given model files)
#   tools/build.sh test   build, then run every test
# TSL_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer (folder build-asan).
# TSL_WERROR=1 turns the project's warnings into errors.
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
if [ "${TSL_WERROR:-0}" = 1 ]; then
  flags+=(-DTSL_WERROR=ON)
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
    # installation folders live under $build/run. It batch-imports the shipped sample
    # (and the model files given after "main") into library parts, then draws each
    # written part through the GDL extension into OBJ files with a summary. A second
    # run reads the written parts back and must draw the same.
    run="$build/run"
    rm -rf "$run/Library" "$run/Drawn" "$run/Drawn-again"
    models=(--batch-import resources/samples/cube.obj)
    for model in "${@:2}"; do models+=(--batch-import "$model"); done
    "$build/tools/host/tessaline_host" --work "$run" "${models[@]}" --evaluate "$run/Drawn" \
      "$build/Src/tessaline_26.so"
    "$build/tools/host/tessaline_host" --work "$run" --evaluate "$run/Drawn-again" "$build/Src/tessaline_26.so" \
      >/dev/null
    echo "summary ($run/Drawn):"
    cat "$run/Drawn/summary.txt"
    if cmp -s "$run/Drawn/summary.txt" "$run/Drawn-again/summary.txt"; then
      echo "the written parts, read back by a second run, give the same summary"
    else
      echo "the second run's summary differs:" >&2
      cat "$run/Drawn-again/summary.txt" >&2
      exit 1
    fi
    ;;
  *)
    echo "usage: tools/build.sh main|test" >&2
    exit 2
    ;;
esac
