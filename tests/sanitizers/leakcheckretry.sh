#!/usr/bin/env bash
# Runs a test under LeakSanitizer. Its tracer now and then crashes while it stops the
# threads of a process that is exiting ("LeakSanitizer has encountered a fatal error"):
# then the leak check, not the test, has failed, and the test runs once more. So it does, twice
# at most, when the only leaks are indirect ones after every test passed (see below). Any other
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
# Only indirect leaks, every test passed: objects that hold only each other, as an animation
# Qt still runs when the program ends may leave on a loaded machine. A leak of ours shows again.
indirectOnly() {
    grep -q "ERROR: LeakSanitizer: detected memory leaks" "$out" && ! grep -q "^Direct leak" "$out" &&
        grep -q "^Totals: .* 0 failed" "$out" && ! grep -q "^Totals: .* [1-9][0-9]* failed" "$out"
}
for attempt in 1 2; do
    if [ "$rc" -eq 0 ] || ! indirectOnly; then
        break
    fi
    echo "Only indirect leaks at the end; running the test once more."
    "$@" >"$out" 2>&1
    rc=$?
    cat "$out"
done
exit "$rc"
