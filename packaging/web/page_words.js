// The start page's own words, marked for the catalogues: page_language.js shows them in the page's language.
// SPDX-License-Identifier: GPL-3.0-or-later
function kipoloPageWords(_) {
  return {
    // TRANSLATORS: the start window's title; write the "!" as your language does.
    title: _("Welcome to Kipolo !"),
    nomusic: _("No Music"),
    switches: _("Switches"),
    switchesOff: _("Off"),
    oneSwitch: _("One switch"),
    twoSwitches: _("Two switches"),
    // The speed, with one switch: {seconds} is the number as the language writes it.
    scanStep: _("{seconds} s a step"),
    // One and a half, the one speed that is no whole number of seconds.
    oneAndAHalf: _("1.5"),
    help: _("Help"),
    ok: _("Ok"),
    // TRANSLATORS: followed by the share that has come, as in "Loading Kipolo… 40 %".
    loading: _("Loading Kipolo…"),
    // TRANSLATORS: the share that has come, after "Loading Kipolo…"; {share} is the number, written as your language writes a percentage.
    share: _("{share} %"),
    // TRANSLATORS: the ten digits from 0 to 9, in order, as your language writes numbers
    // on a screen (Persian: ۰۱۲۳۴۵۶۷۸۹); the loading share and the switches' speeds are written with them.
    digits: _("0123456789"),
    // TRANSLATORS: the button under a download that failed or stopped.
    retry: _("Try again"),
    stalled: _("The download has stopped: nothing came for 20 seconds. Check the connection, then try again."),
    // TRANSLATORS: the browser's own reason follows in brackets.
    downloadFailed: _("The download failed. Check the connection, then try again."),
    // TRANSLATORS: the browser page, when it cannot run the games; one of the texts below follows.
    blockedTitle: _("Kipolo cannot start on this page"),
    tooOld: _("This browser is too old for Kipolo. Open the page in a recent Chrome, Edge, Firefox or Safari."),
    fromFile: _("This page was opened from a file. Kipolo has to come from a web address: put its folder on a web server (any static host will do, or run \"python3 -m http.server\" in the folder) and open the address it gives."),
    // The installed app's description, in the manifest of each language (manifests.py).
    description: _("Seven picture-and-sound games for children of three to six")
  };
}
