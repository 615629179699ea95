#!/usr/bin/env bash
# Building the program alone, as `scripts/run` does, leaves its manual beside it, where
# "Open manual" looks first.
# usage: program_brings_manual_test.sh <build dir> <Manual.pdf>
set -euo pipefail
build=$1 manual=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -f "$manual"
cmake --build "$build" --target quorvantile >/dev/null
[ "$(head -c 5 "$manual" 2>/dev/null)" = "%PDF-" ] || fail "building quorvantile left no $manual"
[ "$(dirname "$(realpath "$manual")")" = "$(dirname "$(realpath "$build/src/quorvantile")")" ] ||
    fail "$manual is not beside the program"
echo "manual built with the program"
