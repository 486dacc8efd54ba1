#!/usr/bin/env bash
# Builds and runs every test, headless: once in the normal build, once in a
# clang build under AddressSanitizer and UndefinedBehaviorSanitizer, which
# also builds the fuzz programs and runs each over a bounded number of
# inputs; last, compiles every header on its own. Each stage prints its time,
# and each test stage its ten slowest tests.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

# ccache may reuse objects built with precompiled headers.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# The compiler cache keys files by their paths below the tree and leaves the
# build folder out of the builds with line tables, so a fresh clone anywhere
# reuses what an earlier clone or a developer's build compiled.
export CCACHE_BASEDIR=$PWD
export CCACHE_NOHASHDIR=1
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
# The software renderer's rasterizer threads can free a frame's fence while
# one of them still signals it, which crashes a drawing test at random on a
# loaded machine; without them (and with a test per core running) nothing
# is shared and the machine does not thrash.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
# The leak checker can crash while it scans the dynamic TLS of a program's
# threads at exit ("Tracer caught signal 11"), as the game does with OpenAL
# Soft's file writer; it scans them without the __tls_get_addr interceptor.
# Locals that a callback still reaches after their function returned are
# caught too (a subscriber left on a long-lived event).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
# PZ_JOBS caps the build's and the tests' parallel jobs on a shared machine.
JOBS=${PZ_JOBS:-$(nproc)}

# Each stage says how long it took, and the whole command so far; a stage
# that fails says so with its time and ends the command.
START=$SECONDS
stage() {
  local name=$1; shift
  local begin=$SECONDS rc=0
  # (set -e does not reach into a command whose status is tested: the stages
  # chain their own steps.)
  "$@" || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "== $name: FAILED after $((SECONDS - begin)) s (all stages so far: $((SECONDS - START)) s)"
    exit "$rc"
  fi
  echo "== $name: $((SECONDS - begin)) s (all stages so far: $((SECONDS - START)) s)"
}

build_stage() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" && cmake --build "$dir" -j "$JOBS"
}
# The ten tests of a run that took longest, from ctest's JUnit report.
slowest_tests() {
  [ -f "$1" ] || return 0
  echo "== the ten slowest tests:"
  sed -n 's/.*<testcase name="\([^"]*\)".* time="\([0-9.]*\)".*/\2 \1/p' "$1" | sort -rg | head -n 10 |
    awk '{ printf "  %8.1f s  %s\n", $1, $2 }'
}
test_stage() {
  local report=$PWD/$1/test-times.xml rc=0
  rm -f "$report"
  # Each test gets its own save folder so runs never share state.
  XDG_DATA_HOME=$(mktemp -d) ctest --test-dir "$1" --output-on-failure -j "$JOBS" --timeout 300 -LE fuzz \
    --output-junit "$report" || rc=$?
  slowest_tests "$report"
  return "$rc"
}

# The normal build also compiles every header on its own (the header check),
# but as a stage of its own at the end, so that the tests start sooner; the
# builds below leave it to this one.
stage "release build" build_stage build -DCMAKE_BUILD_TYPE=Release -DPZ_UNITY=ON -DPZ_HEADER_CHECK_IN_ALL=OFF -DPZ_WERROR=ON
stage "release tests" test_stage build
# Ten starts of the game on two cores with that race widened by the probe
# (a pause while a rasterizer thread holds a fence's lock) and the variable
# unset, as a player's start has it: each must end cleanly. The probe is no
# part of the game; it is built in a scratch folder from the shared tools
# beside the clone, and the check is skipped where they are not.
fence_probe() {
  local probe=${PZ_FENCE_PROBE:-../shared/tools/fence-probe}
  if [ ! -f "$probe/fencewin.c" ]; then
    echo "fence probe: no $probe/fencewin.c here; the check is skipped"
    return 0
  fi
  local scratch i rc failed=0
  scratch=$(mktemp -d)
  cc -O2 -shared -fPIC -o "$scratch/fencewin.so" "$probe/fencewin.c" -ldl -lpthread || return 1
  for i in $(seq 10); do
    rc=0
    env -u LP_NUM_THREADS LD_PRELOAD="$scratch/fencewin.so" FENCEWIN_DELAY_US=2000 \
      XDG_DATA_HOME="$scratch/home$i" XDG_CACHE_HOME="$scratch/home$i/cache" \
      taskset -c "${PZ_FENCE_PROBE_CPUS:-0,1}" build/game/pz2 --frames 400 >"$scratch/start$i.txt" 2>&1 || rc=$?
    if [ "$rc" -ne 0 ]; then
      echo "fence probe: start $i ended with $rc:"
      tail -n 30 "$scratch/start$i.txt"
      failed=1
    fi
  done
  rm -rf "$scratch"
  return "$failed"
}
stage "fence probe" fence_probe
# The sanitizer build runs each folder's program as one test (the normal
# build above already lists every case; the few runs of the game each get a
# process of their own), and keeps line tables only for its reports: both keep
# the test command well inside CI's time on two cores. It is a clang build, so
# that the same objects serve the tests under both sanitizers and the fuzz
# programs, which libFuzzer links: one sanitized build instead of two. Light
# optimisation keeps the fuzzers' inputs quick; the test bodies stay
# unoptimised (tests/CMakeLists.txt).
sanitizer_build() {
  CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPZ_SANITIZE=ON -DPZ_FUZZ=ON \
    -DPZ_BENCH=OFF -DPZ_UNITY=ON -DPZ_HEADER_CHECK=OFF -DPZ_TEST_PER_CASE=OFF \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" &&
    cmake --build build-asan -j "$JOBS"
}
stage "sanitizer build" sanitizer_build
stage "sanitizer tests" test_stage build-asan
# Each fuzz program runs a fixed number of inputs, so a slow machine takes
# longer rather than testing less.
stage "fuzz runs" ctest --test-dir build-asan -L fuzz --output-on-failure -j "$JOBS"
stage "header check" cmake --build build -j "$JOBS" --target header_check
echo "All tests passed in $((SECONDS - START)) s."
