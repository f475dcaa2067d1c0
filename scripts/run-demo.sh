#!/usr/bin/env bash
# Starts the local demo service and the app against it, and stops the service when it
# ends, however it ends. Without a display the window runs under Xvfb, signs in with the
# demo account and a screenshot of every page is saved.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8765}
shot_dir=artifacts
log="$shot_dir/demo-service.log"
mkdir -p "$shot_dir"

scripts/check-demo-port.sh "$port"
echo "==> Starting the demo service on http://127.0.0.1:$port (log: $log)"
# Node itself, not an npx wrapper, so the process stopped below is the server; the
# death signal ends it with this script even when the script is killed outright.
QUANTREL_DEMO_PORT=$port setpriv --pdeathsig TERM node --import tsx demo-service/src/main.ts >"$log" 2>&1 &
service=$!
stop_service() {
  kill "$service" 2>/dev/null || true
  wait "$service" 2>/dev/null || true
}
trap stop_service EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

for _ in $(seq 100); do
  grep -q '^listening on' "$log" && break
  if ! kill -0 "$service" 2>/dev/null; then
    echo "make run: the demo service did not start; the end of $log:" >&2
    tail -n 5 "$log" >&2
    exit 1
  fi
  sleep 0.2
done
grep -q '^listening on' "$log" || { echo "make run: the demo service did not answer within 20 s (see $log)" >&2; exit 1; }

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "==> Opening the window (close it to stop the demo service)"
  build/quantrel
else
  echo "==> No display: signing in under Xvfb and saving a screenshot of every page in $shot_dir/"
  xvfb-run -a -s "-screen 0 1600x1000x24" node --import tsx scripts/demo-window.ts
fi
echo "==> Stopping the demo service"
