// The start page's own words, marked for the catalogues: shell.html shows them in the page's language through translate.
// SPDX-License-Identifier: GPL-3.0-or-later
function kipoloPageWords(_) {
  return {
    // TRANSLATORS: the start window's title; write the "!" as your language does.
    title: _("Welcome to Kipolo !"),
    nomusic: _("No Music"),
    help: _("Help"),
    ok: _("Ok"),
    loading: _("Loading Kipolo…"),
    // TRANSLATORS: the browser page, when its server does not allow the games to run.
    blockedTitle: _("Kipolo cannot start on this page"),
    blocked: _("The games need a page served with cross-origin isolation, and this one is not: the server must send these two headers with every file:")
  };
}
