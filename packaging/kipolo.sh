#!/bin/sh
# The launcher installed in games/: the program finds its data beside its own executable, so it runs from lib/kipolo/.
# SPDX-License-Identifier: GPL-3.0-or-later
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/kipolo/kipolo" "$@"
