#!/usr/bin/env bash
# Installs what is missing, builds, and starts the configurator together with the simulator:
# one tracker on a pseudo-terminal (its path is printed) and a relay server on 127.0.0.1:25501
# with several trackers behind it. Without a configuration, a demo one is written first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARVO_BUILD_BENCH=OFF

config=${ZARVO_CONFIG:-${XDG_CONFIG_HOME:-$HOME/.config}/Zarvo/configurator.ini}
if [ ! -f "$config" ]; then
  mkdir -p "$(dirname "$config")"
  cat > "$config" <<'INI'
; DEMO CONFIGURATION, written by scripts/run.sh for the simulator.
; These are demo values, not those of real trackers: replace them before using real hardware.
[device]
default_pin=4321
mac_key=0123456789ABCDEFFEDCBA9876543210

[relay]
host=127.0.0.1
port=25501

[canupdate]
host=127.0.0.1
port=25580
login=demo
INI
  echo "Wrote a demo configuration to $config (demo PIN and MAC key)."
fi
export ZARVO_CONFIG=$config

sim_log=$(mktemp)
# The simulator's CAN update server stand-in: the demo account "demo" with the demo password
# "demo-password" (typed into the configurator's dialog; the configurator never stores it).
ZARVO_SIM_CAN_PASSWORD=demo-password build/release/tools/sim/zarvo-sim --config "$config" \
  --can-server-port 25580 --can-login demo >"$sim_log" 2>&1 &
sim_pid=$!
trap 'kill $sim_pid 2>/dev/null || true; rm -f "$sim_log"' EXIT
for _ in $(seq 50); do
  grep -q '^Relay server' "$sim_log" && break
  kill -0 $sim_pid 2>/dev/null || { cat "$sim_log"; exit 1; }
  sleep 0.1
done
cat "$sim_log"
# The simulated tracker's pseudo-terminal carries no USB ids: offer it in the port list by name.
export ZARVO_SERIAL_PORTS=$(sed -n 's/^Serial tracker .* on //p' "$sim_log")

app=build/release/app/zarvo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting the configurator under Xvfb."
  xvfb-run -a "$app" "$@"
else
  "$app" "$@"
fi
