#!/usr/bin/env bash
# The desktop entry, the metainfo and the .deb pass Debian's own checkers.
# Usage: validate_package.sh PACKAGE.deb DESKTOP_ENTRY METAINFO
set -euo pipefail
deb=$1 entry=$2 metainfo=$3
[[ -f $deb ]] || { echo "no package at $deb: build it first (cd build && cpack -G DEB)" >&2; exit 1; }
desktop-file-validate "$entry"
appstreamcli validate --no-net --pedantic "$metainfo"
# Any tag of warning level or above fails. The one tag let through: the compiler's
# .comment section that strip leaves in the binary, informational only.
status=0
report=$(lintian --fail-on error,warning --suppress-tags binary-has-unneeded-section "$deb" 2>&1) || status=$?
grep -v 'running with root privileges is not recommended' <<<"$report" || true
((status == 0)) || { echo "lintian found problems" >&2; exit 1; }
echo "desktop entry, metainfo and package pass"
