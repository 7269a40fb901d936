#!/bin/bash
# The Windows installer in the Windows display language: its caption and its finish page's button in NSIS's translation, the finish page's two check boxes, the Start menu's shortcut with switches and the question at a second start (remove the installed version first?) in Kipolo's catalogue, read back from the running installer's controls; then the uninstaller, in English, removes that shortcut all the same.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: installer_language.sh INSTALLER WINDOW_TEXTS CATALOGUE.mo CAPTION FINISH_BUTTON SHOT_FOLDER
# (inside with_xvfb.sh, and in_locale.sh with with_wine.sh, whose locale gives the
# language). WINDOW_TEXTS is the Windows program that prints a window's control texts.
source "$(dirname "$0")/../e2e/startup_lib.sh"
INSTALLER=$1
WINDOW_TEXTS=$2
CATALOGUE=$3
CAPTION=$4
FINISH_BUTTON=$5
SHOTS=$6
KIPOLO_RUNNER=wine
setup_work
mkdir -p "$SHOTS"
translated() {
    python3 -c 'import gettext, sys; print(gettext.GNUTranslations(open(sys.argv[1], "rb")).gettext(sys.argv[2]))' \
        "$CATALOGUE" "$1"
}
start_text=$(translated "Start Kipolo")
desktop_text=$(translated "Put Kipolo on the desktop")
[ "$start_text" != "Start Kipolo" ] && [ "$desktop_text" != "Put Kipolo on the desktop" ] ||
    fail "the catalogue $CATALOGUE does not translate the finish page's words"

# The installer ends with the script: this prefix is the test's own.
trap 'cleanup_after_window "$CAPTION"' EXIT
start_kipolo "$INSTALLER"
setup=$(wait_window "$CAPTION" 60)
read -r wx wy w _ <<<"$(window_geometry "$setup")"
sleep 2
# The welcome page, the licence, the folder and the Start menu folder, each taken with
# Return (the keys go to the window under the pointer); the files are copied and the
# finish page follows by itself.
xdotool mousemove $((wx + w / 2)) $((wy + 30))
for _ in 1 2 3 4; do
    xdotool key Return
    sleep 3
done
# The finish page's button is named before the page has made its check boxes: the read
# waits for all three.
wanted=("$FINISH_BUTTON" "$start_text" "$desktop_text")
has_all() {
    local want
    for want in "${wanted[@]}"; do
        grep -qxF -- "$want" <<<"$texts" || return 1
    done
}
texts=""
for _ in $(seq 60); do
    texts=$(wine "$WINDOW_TEXTS" "$CAPTION" 2>"$WORK/window_texts.log" | tr -d '\r')
    has_all && break
    sleep 1
done
screenshot "$WORK/finish.xwd"
convert "$WORK/finish.xwd" "$SHOTS/installer_finish.png"
for want in "${wanted[@]}"; do
    grep -qxF -- "$want" <<<"$texts" || fail "the finish page has no control \"$want\"; its controls: $(tr '\n' '|' <<<"$texts") $(cat "$WORK/window_texts.log")"
done
# The files are in: the Start menu's shortcut that starts Kipolo with switches has its
# name in the language too.
switches_name=$(translated "Kipolo with switches")
[ "$switches_name" != "Kipolo with switches" ] ||
    fail "the catalogue $CATALOGUE does not translate the Start menu's shortcut Kipolo with switches"
[ -n "$(find "$WINEPREFIX/drive_c" -path "*Start Menu/Programs/Kipolo/$switches_name.lnk")" ] ||
    fail "no Start menu shortcut \"$switches_name.lnk\": $(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Kipolo/*')"
# Started again over the installed Kipolo, the installer first asks whether to remove it,
# in its language too: the question's lines are the lines of the box's text.
kill "$(xdotool getwindowpid "$setup")"
for _ in $(seq 50); do [ -n "$(find_window "$CAPTION")" ] || break; sleep 0.2; done
start_kipolo "$INSTALLER"
question=$(translated $'Kipolo is already installed.\n\nDo you want to remove the old version before installing the new one?')
[[ "$question" != Kipolo\ is\ already* ]] || fail "the catalogue $CATALOGUE does not translate the installer's question"
box=""
for _ in $(seq 60); do
    box=$(wine "$WINDOW_TEXTS" "$CAPTION" 2>"$WORK/window_texts.log" | tr -d '\r')
    grep -qxF -- "$(head -n 1 <<<"$question")" <<<"$box" && break
    sleep 1
done
while IFS= read -r line; do
    [ -z "$line" ] || grep -qxF -- "$line" <<<"$box" ||
        fail "the question at a second start lacks the line \"$line\"; its controls: $(tr '\n' '|' <<<"$box") $(cat "$WORK/window_texts.log")"
done <<<"$question"
# The system's language changed since: the uninstaller, in English now, still removes the
# shortcut named in the installer's language, and the Start menu folder with it.
kill "$(xdotool getwindowpid "$(find_window "$CAPTION")")"
for _ in $(seq 50); do [ -n "$(find_window "$CAPTION")" ] || break; sleep 0.2; done
LANG=C.UTF-8 LC_ALL=C.UTF-8 timeout 60 wine "C:\\Program Files\\Kipolo\\Uninstall.exe" /S ||
    fail "the silent uninstall in English failed with exit code $?"
menu_folder() { find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Kipolo*'; }
for _ in $(seq 300); do [ -n "$(menu_folder)" ] || break; sleep 0.2; done
[ -z "$(menu_folder)" ] || fail "the uninstaller in English left the Start menu's $(menu_folder | tr '\n' ' ')"
echo "installer_language: passed"
