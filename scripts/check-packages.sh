#!/usr/bin/env bash
# Builds the Debian packages, checks them (lintian, desktop entry, AppStream metadata), installs them
# on this machine, runs the installed programs from their installed paths, checks the udev rule and
# removes the packages again. Needs root (it installs packages); expects a built build/release.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

fail() { echo "check-packages: $*" >&2; exit 1; }

rm -f build/release/zarvo-*.deb
cmake --build build/release --target package >/dev/null
configurator=$(ls build/release/zarvo-configurator_*.deb)
simulator=$(ls build/release/zarvo-simulator_*.deb)

echo "-- lintian, desktop entry, metadata"
lintian --fail-on error --suppress-tags debian-changelog-line-too-long "$configurator" "$simulator"
desktop-file-validate packaging/com.zarvo.Configurator.desktop
appstreamcli validate --no-net build/release/packaging/com.zarvo.Configurator.metainfo.xml

echo "-- install"
work=$(mktemp -d)
cleanup() {
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq zarvo-configurator zarvo-simulator >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$configurator" "./$simulator" >/dev/null

# The installed programs run with folders of their own, never the user's.
export HOME=$work XDG_CONFIG_HOME=$work/.config XDG_DATA_HOME=$work/.local/share QT_QPA_PLATFORM=offscreen
unset ZARVO_CONFIG ZARVO_PIN
version=$(dpkg-query -W -f='${Version}' zarvo-configurator)
[ "$(command -v zarvo-cli)" = /usr/bin/zarvo-cli ] || fail "zarvo-cli is not installed in /usr/bin"
[ "$(zarvo-cli --version)" = "zarvo-cli $version" ] || fail "zarvo-cli --version: $(zarvo-cli --version)"
[ "$(zarvo-sim --version)" = "zarvo-sim $version" ] || fail "zarvo-sim --version: $(zarvo-sim --version)"
zarvo-cli qr 860000000000017 | head -1 | grep -qx "version 1" || fail "zarvo-cli qr"
printf '[device]\nmac_key=00112233445566778899AABBCCDDEEFF\n' > "$work/configurator.ini"
ZARVO_CONFIG=$work/configurator.ini zarvo-cli settings-template "$work/template.zsf" --type 36
[ -s "$work/template.zsf" ] || fail "zarvo-cli settings-template wrote nothing"
ZARVO_CONFIG=$work/configurator.ini zarvo-cli settings-show "$work/template.zsf" | grep -q '"mac_valid": *true' \
  || fail "zarvo-cli settings-show does not accept the template"
# The installed window finds its English texts.
zarvo --self-check > "$work/self-check.txt" || { cat "$work/self-check.txt"; fail "zarvo --self-check"; }
[ "$(head -1 "$work/self-check.txt")" = "Configurator $version" ] || fail "window title: $(head -1 "$work/self-check.txt")"
man -w zarvo-cli >/dev/null && man -w zarvo-sim >/dev/null && man -w zarvo >/dev/null || fail "manual pages"
desktop-file-validate /usr/share/applications/com.zarvo.Configurator.desktop
[ -f /usr/share/icons/hicolor/48x48/apps/zarvo.png ] || fail "icon"

echo "-- udev rule"
rule=/usr/lib/udev/rules.d/70-zarvo-tracker.rules
udev_log=$(udevadm test --action=add /sys/class/tty/tty 2>&1 || true)
grep -qx "Reading rules file: $rule" <<<"$udev_log" || fail "udevadm did not read $rule"
if grep -q "^$rule:" <<<"$udev_log"; then grep "^$rule:" <<<"$udev_log"; fail "udevadm refuses $rule"; fi

echo "-- remove"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq zarvo-configurator zarvo-simulator >/dev/null
[ ! -e /usr/bin/zarvo-cli ] && [ ! -e "$rule" ] || fail "files left after removing the packages"
echo "packages ok: $configurator $simulator"
