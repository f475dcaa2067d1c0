#!/usr/bin/env bash
# Starts the local demo service and the app against it. Without a display the
# window runs under Xvfb for a few seconds and a screenshot of it is saved.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8765}
shot_dir=artifacts
mkdir -p "$shot_dir"

QUANTREL_DEMO_PORT=$port npx tsx demo-service/src/main.ts > "$shot_dir/demo-service.log" 2>&1 &
service=$!
trap 'kill $service 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -fs "http://127.0.0.1:$port/api/health" >/dev/null 2>&1 && break
  grep -q listening "$shot_dir/demo-service.log" 2>/dev/null && break
  sleep 0.2
done
echo "demo service on http://127.0.0.1:$port (log: $shot_dir/demo-service.log)"

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  build/quantrel
else
  xvfb-run -a -s "-screen 0 1600x1000x24" node --import tsx scripts/demo-window.ts
fi
