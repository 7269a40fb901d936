#!/bin/bash
# The Windows installer under Wine: its version information, a silent install into Program Files, its shortcuts (Kipolo, and Kipolo with switches) and uninstall entry, the installed program played from the dialog to the menu and quit, a silent uninstall; then its pages walked through, with Kipolo's pictures, to "Start Kipolo" and the desktop shortcut.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: installer.sh INSTALLER SHOT_FOLDER VERSION [ABOUT_URL] (inside with_xvfb.sh and
# with_wine.sh; ABOUT_URL as the build was configured, empty for none).
source "$(dirname "$0")/../e2e/startup_lib.sh"
source "$(dirname "$0")/../e2e/play_lib.sh"
INSTALLER=$1
SHOTS=$2
VERSION=$3
ABOUT_URL=${4:-}
KIPOLO_RUNNER=wine
setup_work
mkdir -p "$SHOTS"
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Kipolo"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kipolo'
desktop_shortcut="$drive_c/users/Public/Desktop/Kipolo.lnk"

# version_value FILE KEY: a value of the file's version information (UTF-16 strings of
# its resources, each key followed by its value).
version_value() { strings -el "$1" | grep -A1 -x -- "$2" | sed -n 2p; }
for key in ProductName ProductVersion LegalCopyright CompanyName; do
    want=$(version_value "$(dirname "$INSTALLER")/kipolo.exe" "$key")
    got=$(version_value "$INSTALLER" "$key")
    [ -n "$got" ] && [ "$got" = "$want" ] ||
        fail "the installer's version information: $key \"$got\", the program's \"$want\""
done
[ "$(version_value "$INSTALLER" ProductVersion)" = "$VERSION" ] ||
    fail "the installer's ProductVersion: expected $VERSION, got $(version_value "$INSTALLER" ProductVersion)"
grep -Eq '^Copyright (\(C\)|©) [0-9]{4}' <<<"$(version_value "$INSTALLER" LegalCopyright)" ||
    fail "LegalCopyright is no copyright line: $(version_value "$INSTALLER" LegalCopyright)"

timeout 120 wine "$INSTALLER" /S || fail "the silent install failed with exit code $?"
for file in kipolo.exe Uninstall.exe COPYING.txt data/page1.jpg data/gfx/arrow.tga data/audio/musicintro.ogg \
    data/help/en/index.html; do
    [ -f "$folder/$file" ] || fail "not installed: Program Files\\Kipolo\\$file (installed: $(ls "$folder" 2>&1))"
done
[ -e "$drive_c/Program Files (x86)/Kipolo" ] && fail "the 64-bit program went to Program Files (x86)"
shortcut=$(find "$drive_c" -path '*Start Menu/Programs/Kipolo/Kipolo.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "no Start menu shortcut Kipolo\\Kipolo.lnk"
# Beside it, the one that starts Kipolo with two switches (English: Wine's display language).
switches_shortcut=$(find "$drive_c" -path '*Start Menu/Programs/Kipolo/Kipolo with switches.lnk' | head -n 1)
if [ -z "$switches_shortcut" ]; then
    fail "no Start menu shortcut Kipolo\\Kipolo with switches.lnk: $(find "$drive_c" -path '*Start Menu/Programs/Kipolo/*')"
else
    strings -el "$switches_shortcut" | grep -qx -- '--switches=2' ||
        fail "the shortcut Kipolo with switches does not pass --switches=2: $(strings -el "$switches_shortcut" | tr '\n' ' ')"
    strings -el "$shortcut" | grep -q -- '--switches' && fail "the shortcut Kipolo passes switches too"
fi
[ -e "$desktop_shortcut" ] && fail "the silent install made a desktop shortcut"
entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
grep -q 'UninstallString.*Program Files\\Kipolo\\Uninstall.exe' <<<"$entry" ||
    fail "no uninstall entry naming Program Files\\Kipolo\\Uninstall.exe: $entry"
# entry_value NAME: the value NAME of the uninstall entry, or nothing.
entry_value() { awk -v name="$1" '$1 == name && $2 ~ /^REG_/ { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print }' <<<"$entry"; }
expect_entry() {
    [ "$(entry_value "$1")" = "$2" ] || fail "the uninstall entry's $1: expected \"$2\", got \"$(entry_value "$1")\""
}
expect_entry DisplayName Kipolo
expect_entry DisplayVersion "$VERSION"
expect_entry DisplayIcon 'C:\Program Files\Kipolo\kipolo.exe'
expect_entry InstallLocation 'C:\Program Files\Kipolo'
expect_entry URLInfoAbout "$ABOUT_URL"
# The size in KiB, as Windows shows it: the installed files' own sizes, within a
# kibibyte a file for the rounding.
size=$(entry_value EstimatedSize)
[[ $size == 0x* ]] || fail "the uninstall entry has no EstimatedSize DWORD: $entry"
files=$(find "$folder" -type f | wc -l)
bytes=$(find "$folder" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
awk -v kib=$((size)) -v bytes="$bytes" -v files="$files" \
    'BEGIN { exit !(kib * 1024 >= bytes - files * 1024 && kib * 1024 <= bytes + files * 1024) }' ||
    fail "the uninstall entry's EstimatedSize: $((size)) KiB for $bytes bytes in $files files"

# The installed program, started by its Windows path, finds its data beside it.
start_kipolo 'C:\Program Files\Kipolo\kipolo.exe'
enter_game_window
keep installed_menu
play_click $MENU_QUIT_X $MENU_QUIT_Y
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "the installed program quit with exit code $EXIT_CODE: $(cat "$WORK/kipolo.log")"

# The uninstaller copies itself away and returns at once; the folder goes a moment later.
uninstall_silently() {
    timeout 60 wine "C:\\Program Files\\Kipolo\\Uninstall.exe" /S || fail "the silent uninstall failed with exit code $?"
    for _ in $(seq 600); do
        [ -e "$folder" ] || break
        sleep 0.1
    done
    [ -e "$folder" ] && fail "the uninstaller left Program Files\\Kipolo: $(find "$folder")"
    wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall entry is still there"
    [ -z "$(find "$drive_c" -path '*Start Menu/Programs/Kipolo*')" ] || fail "the Start menu shortcut is still there"
    [ -e "$desktop_shortcut" ] && fail "the desktop shortcut is still there"
}
uninstall_silently

# The pages as a parent sees them, each taken with Return. Wine's dialog font makes the
# pages taller than on Windows, and the installer stretches its pictures to them: each
# is found again in its place, brought back to its own size.
sidebar=$(dirname "$INSTALLER")/resources/installer-sidebar.bmp
header=$(dirname "$INSTALLER")/resources/installer-header.bmp
# likeness SHOT X Y W H PICTURE: the root-mean-square difference, 0 to 1, between the
# picture and the screenshot's W x H region at (X, Y) scaled to the picture's size.
likeness() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -resize "$(identify -format '%wx%h' "$6")!" "$WORK/region.png"
    compare -metric RMSE "$WORK/region.png" "$6" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/'
}
# alike SHOT X Y W H PICTURE: whether they differ by less than 0.08, the difference
# left in LIKENESS.
alike() {
    LIKENESS=$(likeness "$@")
    awk -v e="$LIKENESS" 'BEGIN { exit !(e < 0.08) }'
}
expect_picture() {
    alike "$@" || fail "not $(basename "$6") at $4x$5+$2+$3: difference $LIKENESS, expected under 0.08"
}
# The game that Finish starts is the installer's child, not the script's: should the
# script stop before it quits, it is ended through its window's process.
trap 'cleanup_after_window "$DIALOG_NAME"' EXIT
start_kipolo "$INSTALLER"
setup=$(wait_window "Kipolo Setup" 60)
read -r wx wy w h <<<"$(window_geometry "$setup")"
sleep 2
screenshot "$WORK/welcome.xwd"
convert "$WORK/welcome.xwd" "$SHOTS/installer_welcome.png"
# The sidebar's height on this screen: its grass reaches down to its last row.
grass=$(convert "$sidebar" -crop 1x1+2+313 +repage txt:- | awk 'NR == 2 { print $3 }')
tall=$(convert "$WORK/welcome.xwd" -crop "1x$h+$((wx + 2))+$wy" +repage txt:- |
    awk -F'[,:]' -v grass="$grass" 'index($0, grass) { last = $2 } END { print last + 1 }')
[ "$tall" -ge 314 ] || fail "no sidebar of Kipolo's grass down the welcome page (its last row at $tall)"
expect_picture "$WORK/welcome.xwd" "$wx" "$wy" 164 "$tall" "$sidebar"

# Without a window manager the keys go to the window under the pointer.
xdotool mousemove $((wx + w / 2)) $((wy + 30))
xdotool key Return
sleep 3
screenshot "$WORK/licence.xwd"
convert "$WORK/licence.xwd" "$SHOTS/installer_licence.png"
expect_picture "$WORK/licence.xwd" $((wx + w - 150)) "$wy" 150 $(((57 * tall + 157) / 314)) "$header"
# The licence, the folder and the Start menu folder; then the files are copied and the
# finish page follows by itself.
for _ in 1 2 3; do
    xdotool key Return
    sleep 3
done
for _ in $(seq 60); do
    screenshot "$WORK/finish.xwd"
    alike "$WORK/finish.xwd" "$wx" "$wy" 164 "$tall" "$sidebar" && break
    sleep 1
done
convert "$WORK/finish.xwd" "$SHOTS/installer_finish.png"
expect_picture "$WORK/finish.xwd" "$wx" "$wy" 164 "$tall" "$sidebar"
# Finish, with "Start Kipolo" and "Put Kipolo on the desktop" as the page ticks them.
xdotool key Return
dialog=""
for _ in $(seq 300); do
    dialog=$(find_window "$DIALOG_NAME")
    [ -n "$dialog" ] && break
    sleep 0.1
done
[ -n "$dialog" ] || fail "Finish did not start Kipolo: no window \"$DIALOG_NAME\""
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "the installer ended with exit code $EXIT_CODE: $(cat "$WORK/kipolo.log")"
[ -f "$desktop_shortcut" ] || fail "no desktop shortcut Kipolo.lnk: $(find "$drive_c/users" -name '*.lnk')"
click_dialog "$dialog" $QUIT_X $QUIT_Y
for _ in $(seq 200); do
    [ -z "$(find_window "$DIALOG_NAME")" ] && break
    sleep 0.1
done
[ -z "$(find_window "$DIALOG_NAME")" ] || fail "the started Kipolo did not quit from its dialog"
sleep 1
uninstall_silently
echo "installer: passed"
