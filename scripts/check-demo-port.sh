#!/usr/bin/env bash
# Fails with a clear message when something already listens on the demo port: the app
# would otherwise talk to that program instead of the demo service.
set -euo pipefail
port=$1
if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
  echo "make run: port $port is already in use on 127.0.0.1 (another demo service or program listens there)." >&2
  echo "make run: stop that program, or pick another port: make run DEMO_PORT=$((port + 1))" >&2
  exit 1
fi
