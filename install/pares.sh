#!/bin/sh
# The program keeps Datos.txt beside itself, so it lives in a folder of its own
# under lib/; this launcher puts it on the PATH. The path is found from the
# launcher's own place, so the whole prefix can be moved.
here=$(dirname -- "$(readlink -f -- "$0")")
exec "$here/../lib/pares/pares" "$@"
