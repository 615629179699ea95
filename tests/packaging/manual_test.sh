#!/usr/bin/env bash
# The manual: built into a PDF with pages and the six tools in it, and its source names every
# message the program can show.
# usage: manual_test.sh <Manual.pdf> <manual.md> <messages.h>
set -euo pipefail
pdf=$1 manual=$2 messages=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -s "$pdf" ] || fail "$pdf is missing or empty"
[ "$(head -c 5 "$pdf")" = "%PDF-" ] || fail "$pdf is not a PDF"
if command -v pdfinfo >/dev/null; then
    pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
    [ "${pages:-0}" -ge 2 ] || fail "$pdf has ${pages:-no} pages"
fi
if command -v pdftotext >/dev/null; then
    text=$(pdftotext "$pdf" -)
    for heading in "Program Changer" "Bank Changer" "SysEx-tractor" "Bank Splitter" \
        "Bank List" "Bank Creator" "Preferences" "Messages and what to do about them"; do
        grep -qF "$heading" <<<"$text" || fail "the PDF lacks \"$heading\""
    done
fi

# Every text of the message table, except the XLS writer's own note that the program's export
# never causes, is in the manual word for word.
missing=0
while IFS= read -r literal; do
    [[ $literal == ExcelWriter:* ]] && continue
    if ! grep -qF -- "$literal" "$manual"; then
        echo "the manual lacks the message text \"$literal\"" >&2
        missing=1
    fi
done < <(grep -v '^ *//' "$messages" | grep -v '#include' | grep -o '"[^"]*"' | tr -d '"' | sort -u)
[ "$missing" = 0 ] || fail "messages missing from $manual"
echo "manual ok"
