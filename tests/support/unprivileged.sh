#!/bin/sh
# Runs a test program as a user whom permissions stop: as root, in a user
# namespace of its own (root's files stay reachable as their owner's, but no
# capability overrides a file's permissions there); as anyone else, as it is.
# Status 77 (skipped) where root cannot make a user namespace.
if [ "$(id -u)" != 0 ]; then exec "$@"; fi
if ! unshare --user true 2>/dev/null; then
    echo "skipped: no user namespace for a run without root's rights"
    exit 77
fi
exec unshare --user "$@"
