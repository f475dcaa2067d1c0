#!/bin/sh
# Runs a Windows program under Wine in the build tree's own prefix, which the
# first run creates. QUANTREL_TEST_DPI, when set, is the system DPI the
# program starts with.
#   wine_run.sh <prefix> <program> [argument...]
set -eu
WINEPREFIX=$1
shift
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

mkdir -p "$WINEPREFIX"
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init
    wineserver -w
  fi
) 9>"$WINEPREFIX.lock"

if [ -n "${QUANTREL_TEST_DPI:-}" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$QUANTREL_TEST_DPI" /f >/dev/null
fi
exec wine "$@"
