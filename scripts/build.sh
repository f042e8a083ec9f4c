#!/usr/bin/env bash
# build.sh <build-dir> <cmake options...>: configures once and builds.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
# Let ccache share results between checkouts in other folders and with the
# precompiled headers.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
