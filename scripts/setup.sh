#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks: `setup.sh run` what building and running
# need, `setup.sh test` that and what the tests need. Idempotent: apt runs only for
# missing packages, npm ci only when the lock file changed.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-run}
lists=(scripts/apt-packages.txt)
case "$mode" in
  run) ;;
  test) lists+=(scripts/apt-packages-test.txt) ;;
  *) echo "setup: unknown mode '$mode' (run or test)" >&2; exit 2 ;;
esac

mapfile -t wanted < <(cat "${lists[@]}" | grep -v -e '^#' -e '^\s*$')
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
# Node and npm come with the machine image here; only install them from Debian when absent.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for pkg in "${missing[@]}"; do [[ "$pkg" == nodejs || "$pkg" == npm ]] || filtered+=("$pkg"); done
  missing=("${filtered[@]}")
fi
if ((${#missing[@]})); then
  echo "setup ($mode): installing ${missing[*]}"
  sudo_cmd=(); [[ $(id -u) == 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi

if ! cmp -s package-lock.json node_modules/.quantrel-lock 2>/dev/null; then
  echo "setup: npm ci"
  npm ci --no-audit --no-fund
  cp package-lock.json node_modules/.quantrel-lock
fi
