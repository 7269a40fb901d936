#!/bin/bash
# The Windows installer under Wine: a silent install into Program Files, its shortcut and uninstall entry, the installed program played from the dialog to the menu and quit, and a silent uninstall.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: installer.sh INSTALLER SHOT_FOLDER (inside with_xvfb.sh and with_wine.sh).
source "$(dirname "$0")/../e2e/startup_lib.sh"
source "$(dirname "$0")/../e2e/play_lib.sh"
INSTALLER=$1
SHOTS=$2
KIPOLO_RUNNER=wine
setup_work
mkdir -p "$SHOTS"
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Kipolo"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kipolo'

timeout 120 wine "$INSTALLER" /S || fail "the silent install failed with exit code $?"
for file in kipolo.exe Uninstall.exe COPYING.txt data/page1.jpg data/gfx/arrow.tga data/audio/musicintro.ogg \
    data/help/en/index.html; do
    [ -f "$folder/$file" ] || fail "not installed: Program Files\\Kipolo\\$file (installed: $(ls "$folder" 2>&1))"
done
[ -e "$drive_c/Program Files (x86)/Kipolo" ] && fail "the 64-bit program went to Program Files (x86)"
shortcut=$(find "$drive_c" -path '*Start Menu/Programs/Kipolo/Kipolo.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "no Start menu shortcut Kipolo\\Kipolo.lnk"
entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
grep -q 'UninstallString.*Program Files\\Kipolo\\Uninstall.exe' <<<"$entry" ||
    fail "no uninstall entry naming Program Files\\Kipolo\\Uninstall.exe: $entry"
grep -q 'DisplayName.*Kipolo' <<<"$entry" || fail "the uninstall entry has no display name: $entry"

# The installed program, started by its Windows path, finds its data beside it.
start_kipolo 'C:\Program Files\Kipolo\kipolo.exe'
enter_game_window
keep installed_menu
play_click $MENU_QUIT_X $MENU_QUIT_Y
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "the installed program quit with exit code $EXIT_CODE: $(cat "$WORK/kipolo.log")"

# The uninstaller copies itself away and returns at once; the folder goes a moment later.
timeout 60 wine "C:\\Program Files\\Kipolo\\Uninstall.exe" /S || fail "the silent uninstall failed with exit code $?"
for _ in $(seq 600); do
    [ -e "$folder" ] || break
    sleep 0.1
done
[ -e "$folder" ] && fail "the uninstaller left Program Files\\Kipolo: $(find "$folder")"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall entry is still there"
[ -z "$(find "$drive_c" -path '*Start Menu/Programs/Kipolo*')" ] || fail "the Start menu shortcut is still there"
echo "installer: passed"
