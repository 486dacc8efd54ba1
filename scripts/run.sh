#!/usr/bin/env bash
# Builds the game and runs it on the sample data. Extra arguments go to pz2.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target pz2
# The game finds its archives and loose data files next to the program.
cd build/game
exec ./pz2 "$@"
