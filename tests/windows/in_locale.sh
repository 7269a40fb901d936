#!/bin/bash
# Runs a command under a glibc locale, made first when the system lacks it: Wine takes LANG as the Windows display language only when that locale exists and its wineserver starts under it.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: in_locale.sh LOCALE COMMAND [ARGUMENT ...]   (LOCALE as de_DE.UTF-8)
set -u
locale=$1
shift
have() { locale -a 2>/dev/null | grep -qix "${locale/UTF-8/utf8}"; }
if ! have; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIP: making the locale $locale needs root"
        exit 77
    fi
    localedef -i "${locale%%.*}" -f UTF-8 "$locale" || { echo "FAIL: localedef could not make $locale"; exit 1; }
    have || { echo "FAIL: $locale is still missing after localedef"; exit 1; }
fi
export LANG=$locale LC_ALL=$locale
unset LANGUAGE
exec "$@"
