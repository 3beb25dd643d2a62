#!/usr/bin/env bash
# Builds the program and starts it in this terminal, in the teacher's folder
# ~/sumwell3 (made on first run): the program keeps formats, headings and
# printer files in the folder it starts in, and they belong there, not among
# the sources. The help file and printer database are found beside the
# executable.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cd "$source_dir"
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUMWELL_BUILD_TESTS=OFF
cmake --build build --target sumwell3
folder="$HOME/sumwell3"
mkdir -p "$folder"
cd "$folder"
exec "$source_dir/build/sumwell3"
