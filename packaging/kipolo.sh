#!/bin/sh
# The launcher installed in games/: the program finds its data beside its own executable, so it runs from lib/kipolo/.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/kipolo/kipolo" "$@"
