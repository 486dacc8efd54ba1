#!/usr/bin/env bash
# Builds the game and runs it on the sample data. Extra arguments go to pz2,
# which runs in the folder this command was started from (a relative
# --screenshot path is taken from there) and finds its data beside itself.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/deps.sh

# The same build folder, options and compiler cache settings as the test
# command's Release build, so that neither rebuilds what the other built.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR=$PWD
export CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPZ_UNITY=ON
cmake --build build -j "$(nproc)" --target pz2
cd "$caller"
exec "$root/build/game/pz2" "$@"
