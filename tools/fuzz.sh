#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with their seed programs (clang, build-fuzz at the
# top of the checkout) and runs each target for a while, a few at a time, then prints a
# table of runs, speed, corpus size and findings. Exits with 1 when a finding is left in
# build-fuzz/findings (or a target did not run), 2 on a wrong call.
#
#   tools/fuzz.sh [minutes] [target...]
#
#   minutes           run time per target, fractions allowed (default $TSL_FUZZ_MINUTES or 10)
#   -s, --seconds N   run time per target in seconds instead
#   -j, --parallel N  targets at a time (default $TSL_FUZZ_PARALLEL or half the cores)
#   target...         names of fuzz/<name>.cpp (default every one)
#
# Environment: TSL_JOBS (build jobs, default every core), TSL_FUZZ_RSS_MB (memory limit of
# a target, default 2048), TSL_FUZZ_TIMEOUT (seconds one input may take, default 30).
#
# Under build-fuzz: corpus/<target> keeps the corpus from run to run (its seed program
# fills it on the first run), findings/<target> the inputs that crashed, leaked, timed out,
# ran out of memory or ran slowly (over ten seconds, also when run again alone; a unit that
# was slow only on a busy machine goes to findings/<target>/slow-on-load), logs/<target>.log
# libFuzzer's output.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-fuzz"

usage()
{
    sed -n '7,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

is_number() { [[ "$1" =~ ^[0-9]*\.?[0-9]+$ ]]; }

seconds=""
minutes="${TSL_FUZZ_MINUTES:-10}"
parallel="${TSL_FUZZ_PARALLEL:-$(($(nproc) / 2))}"
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
    -h | --help) usage ;;
    -s | --seconds)
        [ $# -ge 2 ] && is_number "$2" || usage
        seconds="$2"
        shift 2
        ;;
    -j | --parallel)
        [ $# -ge 2 ] && [[ "$2" =~ ^[1-9][0-9]*$ ]] || usage
        parallel="$2"
        shift 2
        ;;
    -*) usage ;;
    *)
        if [ ${#targets[@]} -eq 0 ] && [ -z "$seconds" ] && is_number "$1"; then
            minutes="$1"
        else
            targets+=("$1")
        fi
        shift
        ;;
    esac
done
is_number "$minutes" || usage
[ -n "$seconds" ] || seconds=$(awk -v m="$minutes" 'BEGIN { print m * 60 }')
# libFuzzer takes whole seconds; anything shorter than one runs for one.
seconds=$(awk -v s="$seconds" 'BEGIN { s = int(s + 0.5); print s < 1 ? 1 : s }')
[ "$parallel" -ge 1 ] || parallel=1

# Every fuzz/<name>.cpp is a target; fuzz/seeds/<name>_seeds.cpp, when there, its seeds.
all=()
for source in "$root"/fuzz/*.cpp; do all+=("$(basename "$source" .cpp)"); done
if [ ${#targets[@]} -eq 0 ]; then
    targets=("${all[@]}")
else
    for target in "${targets[@]}"; do
        [ -f "$root/fuzz/$target.cpp" ] || {
            echo "fuzz.sh: no target \"$target\" (fuzz/$target.cpp); targets: ${all[*]}" >&2
            exit 2
        }
    done
fi

programs=()
for target in "${all[@]}"; do
    programs+=("$target")
    [ -f "$root/fuzz/seeds/${target}_seeds.cpp" ] && programs+=("${target}_seeds")
done
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTSL_FUZZ=ON \
    -DTSL_TESTS=OFF -DTSL_BENCH=OFF >/dev/null
ninja -C "$build" -j "${TSL_JOBS:-$(nproc)}" "${programs[@]}"

mkdir -p "$build/corpus" "$build/findings" "$build/logs"
# UndefinedBehaviorSanitizer only reports and goes on unless told to stop, which makes
# its finding an input libFuzzer keeps.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
# Leaks that are a dependency's own (named there) are not findings of ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan_suppressions.txt}"

run_target()
{
    local target="$1"
    local corpus="$build/corpus/$target" findings="$build/findings/$target" log="$build/logs/$target.log"
    mkdir -p "$corpus" "$findings"
    : >"$log"
    if [ -z "$(ls -A "$corpus")" ] && [ -x "$build/fuzz/${target}_seeds" ]; then
        "$build/fuzz/${target}_seeds" "$corpus" >>"$log" 2>&1 || {
            echo "seed program failed" >>"$log"
            return 1
        }
    fi
    # The targets' own output (the add-on's error log) is closed; libFuzzer's and the
    # sanitizers' reports still reach the log.
    (cd "$findings" && "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -rss_limit_mb="${TSL_FUZZ_RSS_MB:-2048}" -timeout="${TSL_FUZZ_TIMEOUT:-30}" -close_fd_mask=3 \
        -artifact_prefix="$findings/" "$corpus" >>"$log" 2>&1)
}

echo "fuzz.sh: ${#targets[@]} target(s), ${seconds} s each, $parallel at a time; logs in $build/logs"
declare -A status
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
    run_target "$target" &
    status[$target]=$!
done
declare -A exit_code
for target in "${targets[@]}"; do
    if wait "${status[$target]}"; then exit_code[$target]=0; else exit_code[$target]=$?; fi
done

stat_of()
{
    local value
    value=$(grep -m1 "^stat::$2:" "$build/logs/$1.log" 2>/dev/null | awk '{ print $2 }')
    echo "${value:--}"
}

# A unit libFuzzer found slow may only have met a busy machine: each is run once more on
# its own, and one that then takes less than the ten seconds is set aside in slow-on-load/.
recheck_slow_units()
{
    local target="$1" unit
    for unit in "$build/findings/$target"/slow-unit-*; do
        [ -e "$unit" ] || continue
        if timeout 10 "$build/fuzz/$target" "$unit" >/dev/null 2>&1; then
            mkdir -p "$build/findings/$target/slow-on-load"
            mv "$unit" "$build/findings/$target/slow-on-load/"
        fi
    done
}

failed=0
printf '\n%-28s %12s %9s %12s  %s\n' target runs exec/s corpus findings
for target in "${targets[@]}"; do
    findings="$build/findings/$target"
    recheck_slow_units "$target"
    kinds=""
    total=0
    for kind in crash leak timeout oom slow-unit; do
        count=$(find "$findings" -maxdepth 1 -type f -name "$kind-*" | wc -l)
        [ "$count" -eq 0 ] && continue
        kinds+="${kinds:+, }$count $kind"
        total=$((total + count))
    done
    corpus_files=$(find "$build/corpus/$target" -maxdepth 1 -type f | wc -l)
    corpus_kib=$(du -sk "$build/corpus/$target" | awk '{ print $1 }')
    note="${kinds:-none}"
    if [ "$total" -gt 0 ]; then
        failed=1
        note+=" in $findings"
    elif [ "${exit_code[$target]}" -ne 0 ]; then
        failed=1
        note="failed (exit ${exit_code[$target]}), see $build/logs/$target.log"
    fi
    printf '%-28s %12s %9s %12s  %s\n' "$target" "$(stat_of "$target" number_of_executed_units)" \
        "$(stat_of "$target" average_exec_per_sec)" "$corpus_files/${corpus_kib}K" "$note"
done
exit "$failed"
