#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts PMerivox on the
# embedded database beside its executable.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$here/build" -DCMAKE_BUILD_TYPE=Release -DVX_TESTS=OFF
exec "$here/build/bin/PMerivox" "$@"
