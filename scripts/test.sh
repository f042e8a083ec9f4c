#!/usr/bin/env bash
# Installs what is missing, builds the test build (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test with CTest on the offscreen
# platform. Tests of two desktops reach a Firebird server started here on
# loopback and stopped afterwards.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
# A build folder keeps the compiler it was first made with: a compiler named
# in CXX builds in a folder of its own (build-test-clang++-19, say).
build="$here/build-test${CXX:+-$(basename "$CXX")}"
"$here/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DVX_SANITIZE=ON -DVX_TESTS=ON -DVX_WARNINGS_AS_ERRORS=ON

source "$here/scripts/test-server.sh"
start_test_server
trap stop_test_server EXIT

export QT_QPA_PLATFORM=offscreen
# LeakSanitizer stays off: its tracer crashes at exit now and then while the
# embedded Firebird engine's threads wind down, failing tests that passed.
# Run a test program with ASAN_OPTIONS=detect_leaks=1 and
# LSAN_OPTIONS=suppressions=tests/lsan.supp to look for leaks by hand.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
