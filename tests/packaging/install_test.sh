#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that each file lands where a desktop
# looks for it.
# usage: install_test.sh <build dir> <bin dir> <data dir>   (the last two relative to the prefix)
set -euo pipefail
build=$1 bindir=$2 datadir=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp" >/dev/null

program=$tmp/$bindir/quorvantile
manual=$tmp/$datadir/quorvantile/Manual.pdf
desktop=$tmp/$datadir/applications/quorvantile.desktop
icon=$tmp/$datadir/icons/hicolor/256x256/apps/quorvantile.png

[ -f "$program" ] && [ -x "$program" ] || fail "no program at $program"

[ "$(head -c 5 "$manual" 2>/dev/null)" = "%PDF-" ] || fail "no manual at $manual"
if command -v pdfinfo >/dev/null; then
    pages=$(pdfinfo "$manual" | awk '/^Pages:/ {print $2}')
    [ "${pages:-0}" -ge 1 ] || fail "the installed manual has no pages"
fi

[ -f "$desktop" ] || fail "no desktop entry at $desktop"
grep -qx 'Exec=quorvantile' "$desktop" || fail "the desktop entry does not start quorvantile"
grep -qx 'Icon=quorvantile' "$desktop" || fail "the desktop entry does not name the icon"
grep -qx 'Type=Application' "$desktop" || fail "the desktop entry is not an application"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
fi

[ -f "$icon" ] || fail "no icon at $icon"
# A PNG: its signature, then the width and height of its header, big-endian.
[ "$(od -An -tx1 -N8 "$icon" | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the icon is not a PNG"
size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
[ "$size" = "256x256" ] || fail "the icon is $size, not 256x256"
echo "install ok"
