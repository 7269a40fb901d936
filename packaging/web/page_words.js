// The start page's own words, marked for the catalogues: shell.html shows them in the page's language through translate.
// SPDX-License-Identifier: GPL-3.0-or-later
function kipoloPageWords(_) {
  return {
    // TRANSLATORS: the start window's title; write the "!" as your language does.
    title: _("Welcome to Kipolo !"),
    nomusic: _("No Music"),
    help: _("Help"),
    ok: _("Ok"),
    // TRANSLATORS: followed by the share that has come, as in "Loading Kipolo… 40 %".
    loading: _("Loading Kipolo…"),
    // TRANSLATORS: the share that has come, after "Loading Kipolo…"; {share} is the number, written as your language writes a percentage.
    share: _("{share} %"),
    // TRANSLATORS: the button under a download that failed or stopped.
    retry: _("Try again"),
    stalled: _("The download has stopped: nothing came for 20 seconds. Check the connection, then try again."),
    // TRANSLATORS: the browser's own reason follows in brackets.
    downloadFailed: _("The download failed. Check the connection, then try again."),
    // TRANSLATORS: the browser page, when it cannot run the games; one of the texts below follows.
    blockedTitle: _("Kipolo cannot start on this page"),
    tooOld: _("This browser is too old for Kipolo. Open the page in a recent Chrome, Edge, Firefox or Safari."),
    fromFile: _("This page was opened from a file. Kipolo has to come from a web address: put its folder on a web server (any static host will do, or run \"python3 -m http.server\" in the folder) and open the address it gives."),
    noWorker: _("This browser does not let the page keep its files (service workers are turned off, or the page is not on https://). Open Kipolo over https:// in a recent browser, not in a private window; or ask the host to send the headers Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp."),
    // TRANSLATORS: the browser's own reason may follow in brackets.
    notSetUp: _("The browser did not let the page set itself up. Reload the page; if this stays, ask the host to send the headers Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp.")
  };
}
