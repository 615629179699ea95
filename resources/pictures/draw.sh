#!/bin/sh
# Regenerates the program's pictures in this folder.
# Needs g++, Qt 6 development files, ImageMagick and the DejaVu fonts.
# Usage: sh resources/pictures/draw.sh
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT

if pkg-config --exists Qt6Gui Qt6Core 2>/dev/null; then
    qtflags=$(pkg-config --cflags --libs Qt6Gui Qt6Core)
else
    qtinc=/usr/include/x86_64-linux-gnu/qt6
    qtflags="-I$qtinc -I$qtinc/QtGui -I$qtinc/QtCore -lQt6Gui -lQt6Core"
fi

# shellcheck disable=SC2086
g++ -std=c++20 -O1 -fPIC -o "$build/draw_pictures" "$here/draw_pictures.cpp" $qtflags

QT_QPA_PLATFORM=offscreen "$build/draw_pictures" "$here"

# ImageMagick's own convert, not another program of that name earlier in PATH.
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert

# GIF keeps only on/off transparency: cut the soft edge at half coverage.
for name in btn_donate_LG btn_donateCC_LG; do
    "$convert" "$here/$name.tmp.png" -channel A -threshold 50% +channel "$here/$name.gif"
    rm -f "$here/$name.tmp.png"
done

# Drop metadata chunks (timestamps etc.) so reruns give stable files.
for f in "$here"/*.png; do
    "$convert" "$f" -strip "$f"
done
