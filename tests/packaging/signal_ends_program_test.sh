#!/usr/bin/env bash
# A session's logout or kill (SIGTERM), Ctrl+C in a terminal (SIGINT) and the terminal closing
# (SIGHUP) end the program as its Quit item does: once a fat program is loaded, the private
# temporary folder that holds its repaired copy goes with it, and the program exits with 0. A
# signal it was started ignoring, as nohup starts it with SIGHUP, stays ignored. A write past a
# file-size limit (SIGXFSZ) does not end it, and the signal is caught, not ignored.
# The built program runs under Xvfb, driven with xdotool as a user would drive it.
# usage: signal_ends_program_test.sh <program>
set -euo pipefail
if [ -z "${QV_UNDER_XVFB:-}" ]; then
    # -noreset: the server would otherwise reset when its last client goes, each time a
    # program run ends, and refuse the next run's connection meanwhile.
    exec env QV_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$0" "$@"
fi
program=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A program dump with an 11-byte extra message before and after it.
header='\xf0\x00\x20\x32\x20'
extra="$header$(printf '\\x55%.0s' {1..5})\\xf7"
{
    printf "$extra$header"
    for ((i = 5; i < 290; i++)); do printf "\\x$(printf %02x $(((i * 7 + 1) & 127)))"; done
    printf '\xf7'
    printf "$extra"
} >"$work/fat.syx"
[ "$(stat -c %s "$work/fat.syx")" = 313 ] || fail "the fat program is not 313 bytes"

# Waits up to 20 s for a command to succeed.
await() {
    for _ in $(seq 200); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
alive() { kill -0 "$pid" 2>/dev/null; }
ended() { ! alive; }
temporaryFolders() { find "$1" -mindepth 1 -maxdepth 1 -name 'quorvantile-*'; }
hasRepairedCopy() { [ -f "$(temporaryFolders "$1" | head -n 1)/tempProg.syx" ]; }

# Starts the program with the given signals reset to their default action (a background job of
# a script starts with SIGINT ignored) and waits for its main window. What follows the folder
# goes to env: options, or a command that starts the program (prlimit).
start() {
    TMPDIR=$1 env --default-signal=TERM,INT,HUP "${@:2}" "$program" >"$work/log" 2>&1 &
    pid=$!
    # A program that has ended will show no window: that is told at once.
    for _ in $(seq 200); do
        alive || { cat "$work/log" >&2; fail "the program ended before its window appeared"; }
        xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 ||
        { cat "$work/log" >&2; fail "no window appeared"; }
    window=$(xdotool search --onlyvisible --pid "$pid" | head -n 1)
}

# Presses "Load PROG" on the Program Changer's tab, which the window opens on, and types the
# fat program's path into the file dialog.
loadFatProgram() {
    local HEIGHT WIDTH X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # The window's content is 752 x 415 under the menu bar; the button is at 40, 151, 163 x 38.
    xdotool mousemove --window "$window" 121 $((HEIGHT - 415 + 170)) click 1
    await xdotool search --onlyvisible --name '^Select a SysEx file$' || fail "no open dialog"
    # With no window manager, keys go where the input focus is: on the dialog, once it has it.
    local dialog
    dialog=$(xdotool search --onlyvisible --name '^Select a SysEx file$' | head -n 1)
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 5 "$work/fat.syx"
    xdotool key Return
}

for signal in TERM INT HUP; do
    tmp=$work/$signal
    mkdir "$tmp"
    start "$tmp"
    loadFatProgram
    await hasRepairedCopy "$tmp" ||
        fail "loading the fat program made no repaired copy in $tmp"
    kill -s "$signal" "$pid"
    await ended || fail "SIG$signal did not end the program"
    status=0
    wait "$pid" || status=$?
    pid=
    [ -z "$(temporaryFolders "$tmp")" ] ||
        fail "after SIG$signal the temporary folder is still there: $(temporaryFolders "$tmp")"
    [ "$status" = 0 ] || fail "after SIG$signal the program exited with $status, not 0"
    echo "SIG$signal: ended as Quit ends it, its temporary folder gone"
done

# Started as nohup starts it, the program outlives its terminal.
tmp=$work/nohup
mkdir "$tmp"
start "$tmp" --ignore-signal=HUP
kill -s HUP "$pid"
sleep 1
alive || fail "a SIGHUP that the program was started ignoring ended it"
kill -s TERM "$pid"
await ended || fail "SIGTERM did not end the program"
pid=
echo "SIGHUP ignored when started ignoring it"

# Under a file-size limit (ulimit -f), a write that would pass it is refused with SIGXFSZ, whose
# default action ends the program. The program reports it as the write error it is instead: here
# the repaired copy can't be written, a message says so, and the program goes on.
tmp=$work/limited
mkdir "$tmp"
start "$tmp" prlimit --fsize=0 --
loadFatProgram
dialogGone() { ! xdotool search --onlyvisible --name '^Select a SysEx file$'; }
messageShown() { [ "$(xdotool search --onlyvisible --pid "$pid" | wc -l)" -ge 2 ]; }
await dialogGone && await messageShown ||
    { alive || fail "a write past the file-size limit ended the program"; fail "no message shown"; }
hasRepairedCopy "$tmp" && fail "a repaired copy was written past the file-size limit"
# It catches the signal rather than ignoring it: an ignored signal would stay ignored in every
# program started from this one (the manual's viewer, the browser).
signalBit() { # <SigIgn|SigCgt> <signal number>: 1 when the set holds it
    local mask
    mask=$(awk -v f="$1:" '$1 == f { print $2 }' "/proc/$pid/status")
    echo $(((16#$mask >> ($2 - 1)) & 1))
}
xfsz=$(kill -l XFSZ)
[ "$(signalBit SigIgn "$xfsz")" = 0 ] || fail "SIGXFSZ is ignored, and so in every program started from it"
[ "$(signalBit SigCgt "$xfsz")" = 1 ] || fail "SIGXFSZ is not caught"
kill -s TERM "$pid"
await ended || fail "SIGTERM did not end the program"
pid=
echo "a write past the file-size limit is reported, and the program goes on; SIGXFSZ is caught"
