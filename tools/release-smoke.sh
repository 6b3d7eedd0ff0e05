#!/usr/bin/env bash
# The optimised build as a player gets it, checked by playing: the content check, then the test pilot wins a few
# missions headless from a new player's store, one per tool (the ladder, the bucket, the magnet, the rockets).
# Usage: tools/release-smoke.sh BUILD_DIR
set -euo pipefail
build="${1:?usage: tools/release-smoke.sh BUILD_DIR}"
cd "$(dirname "$0")/.."
"$build/tools/check_content" assets
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for id in 2 5 7 10; do
  log="$work/m$id.log"
  if ! "$build/quenmarsh" --headless --autopilot "$id" --seconds 300 --store "$work/s$id.db" > "$log" 2>&1; then
    echo "release smoke: mission $id: the game failed" >&2
    tail -20 "$log" >&2
    exit 1
  fi
  if ! grep -q "autopilot: mission $id: won" "$log"; then
    echo "release smoke: mission $id: not won" >&2
    grep "autopilot:" "$log" >&2 || true
    exit 1
  fi
  grep "autopilot: mission $id: won" "$log"
done
