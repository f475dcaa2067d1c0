#!/usr/bin/env bash
# Installs the .deb on this machine, starts the installed program under Xvfb, checks the
# window a desktop would see (class, icon sizes) and removes the package again.
# Usage: installed_package_test.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
package=lumisk-desktop
app_id=com.lumisk.desktop
if [[ $(id -u) != 0 ]]; then echo "SKIPPED: installing a package needs root"; exit 77; fi
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
  echo "SKIPPED: $package is already installed here and is left alone"; exit 77
fi

home=$(mktemp -d)
cleanup() {
  dpkg -r "$package" >/dev/null 2>&1 || true
  rm -rf "$home"
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >/dev/null
for file in /usr/bin/quantrel "/usr/share/applications/$app_id.desktop" "/usr/share/metainfo/$app_id.metainfo.xml"; do
  [[ -s $file ]] || { echo "not installed: $file" >&2; exit 1; }
done
for side in 16 24 32 48 64 128 256; do
  [[ -s /usr/share/icons/hicolor/${side}x${side}/apps/$app_id.png ]] || { echo "no ${side} px icon" >&2; exit 1; }
done
[[ -s /usr/share/icons/hicolor/scalable/apps/$app_id.svg ]] || { echo "no scalable icon" >&2; exit 1; }
grep -qx "StartupWMClass=$app_id" "/usr/share/applications/$app_id.desktop"

HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache XDG_STATE_HOME=$home/state \
  xvfb-run -a -s "-screen 0 1600x1000x24" bash -euo pipefail -c '
    quantrel & app=$!
    trap "kill $app 2>/dev/null; wait $app 2>/dev/null || true" EXIT
    # Polled: a search fails outright when a window (such as the start-up GL probe) goes mid-walk.
    window=
    for _ in $(seq 300); do
      window=$(xdotool search --onlyvisible --name "^Quantrel\$" 2>/dev/null | head -n 1) || true
      [[ -n $window ]] && break
      sleep 0.2
    done
    [[ -n $window ]] || { echo "no Quantrel window" >&2; exit 1; }
    class=$(xprop -id "$window" WM_CLASS)
    echo "$class"
    [[ $class == "WM_CLASS(STRING) = \"'$app_id'\", \"'$app_id'\"" ]]
    icons=$(xprop -id "$window" _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)" | tr "\n" " ")
    echo "$icons"
    for side in 16 32 48 64 128; do [[ $icons == *"Icon ($side x $side)"* ]]; done
  '
echo "installed, started with the right window class and icons, removed"
