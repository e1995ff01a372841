#!/usr/bin/env bash
# Sets up, builds and runs Tessaline on Debian 12.
#   tools/build.sh main [MODEL...]   build, then run the main job (batch import of the
#                                    shipped samples and the given model files)
#   tools/build.sh test   build, then run every test
# TSL_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer (folder build-asan)
# and runs the tests and the host program with the Vulkan driver kept loaded (see below).
# TSL_WERROR=1 turns the project's warnings into errors.
# TSL_JOBS=N builds and tests with N jobs (default: every core).
set -euo pipefail
mode=${1:-test}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

bash tools/deps.sh

build=build
flags=()
runner=()  # what the tests and the host program run under
if [ "${TSL_SANITIZE:-0}" = 1 ]; then
  build=build-asan
  flags+=(-DTSL_SANITIZE=ON -DTSL_BENCH=OFF)
  # The Vulkan loader unloads the driver at vkDestroyInstance, and Mesa's llvmpipe leaves
  # a 128-byte table of its CPU detection behind in a global that is gone with it: a leak
  # of the driver's, which build-asan/tools/lsan/vulkan_plain_device shows without the
  # add-on. No LeakSanitizer suppression can name it: with ASan's fast unwinding its only
  # frames lie in the unloaded driver, and the full unwinding that would reach the
  # loader's frames deadlocks in the unwinder while the driver's shader compiler
  # registers its code. Preloading the driver keeps it loaded for the whole process, so
  # the table stays reachable and nothing needs to be suppressed; the driver then comes
  # before ASan's run-time in the library list, which ASan is told to accept.
  drivers=(/usr/lib/*/libvulkan_lvp.so)
  if [ -e "${drivers[0]}" ]; then
    runner=(env "LD_PRELOAD=${drivers[0]}${LD_PRELOAD:+:$LD_PRELOAD}"
            "ASAN_OPTIONS=verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}")
  fi
fi
if [ "${TSL_WERROR:-0}" = 1 ]; then
  flags+=(-DTSL_WERROR=ON)
fi
jobs=${TSL_JOBS:-$(nproc)}

cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

case "$mode" in
  test)
    "${runner[@]}" ctest --test-dir "$build" -j "$jobs" --output-on-failure
    ;;
  main)
    # The host program installs the version 26 build from the laid-out installation
    # folder $build/installation (the add-on, its GDL extension modules, "plugins" and
    # "assets"); its Documents, library and installation folders and the add-on's debug
    # output (debug-output.log) live under $build/run. It batch-imports the shipped samples
    # (and the model files given after "main") into library parts, then draws each written
    # part by running its scripts, their OPEN/OUTPUT going to the GDL extension module, into
    # OBJ (3D) and SVG (2D) files, its preview and floor pictures into PNG files, with a
    # summary; a script error fails the run. A second run reads the written parts back and
    # must draw the same.
    run="$build/run"
    rm -rf "$run/Library" "$run/Drawn" "$run/Drawn-again"
    models=(--batch-import resources/samples/cube.obj --batch-import resources/samples/table.gltf)
    for model in "${@:2}"; do models+=(--batch-import "$model"); done
    "${runner[@]}" "$build/tools/host/tessaline_host" --work "$run" "${models[@]}" --evaluate "$run/Drawn" \
      "$build/installation/tessaline_26.so"
    "${runner[@]}" "$build/tools/host/tessaline_host" --work "$run" --evaluate "$run/Drawn-again" \
      "$build/installation/tessaline_26.so" >/dev/null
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
