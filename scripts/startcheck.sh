#!/usr/bin/env bash
# Starts the built program once, headless, on a fresh settings folder and fails unless it comes
# up and is still running once it has settled; then ends it.
#   bash scripts/startcheck.sh [BUILD_DIR]      # default: build
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build}/bin/tirn"
[ -x "$bin" ] || { echo "startcheck: no program at $bin" >&2; exit 1; }
home="$(mktemp -d /tmp/tirnstart.XXXXXX)"
pid=
finish() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$home"
}
trap finish EXIT
# The settings file, the log and the projects folder live beside the program: a copy in an
# empty folder starts as on a new machine.
cp "$bin" "$home/tirn"
# Without a network the start page's news fetch fails at once instead of going out.
isolate=()
unshare --net true 2>/dev/null && isolate=(unshare --net)
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
    "${isolate[@]}" "$home/tirn" >"$home/output.txt" 2>&1 &
pid=$!
fail() {
    echo "startcheck: $1" >&2
    sed 's/^/    /' "$home/output.txt" >&2
    exit 1
}
# The main window makes the projects folder as it starts; a slow machine gets time.
for _ in $(seq 240); do
    [ -d "$home/Project" ] && break
    kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; fail "the program ended while starting"; }
    sleep 0.5
done
[ -d "$home/Project" ] || fail "the program did not come up within two minutes"
# Up: it must still run once the start-up work (news page, office check) is done.
sleep 10
kill -0 "$pid" 2>/dev/null || { status=0; wait "$pid" || status=$?; pid=; fail "the program ended after start-up (status $status)"; }
echo "startcheck: $bin came up headless and kept running"
