#!/usr/bin/env bash
# Runs a test under LeakSanitizer. Its tracer now and then crashes while it stops the
# threads of a process that is exiting ("LeakSanitizer has encountered a fatal error"):
# then the leak check, not the test, has failed, and the test runs once more. Any other
# failure stands.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" >"$out" 2>&1
rc=$?
cat "$out"
if [ "$rc" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$out"; then
    echo "The leak checker crashed; running the test once more."
    "$@"
    exit $?
fi
exit "$rc"
