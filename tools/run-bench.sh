#!/usr/bin/env bash
# Runs the benchmarks against a build folder: the headless game (start-up and a scripted free flight, phase by
# phase, on one core), the headless free flight (the physics step against bare Bullet, the frame and the game
# logic, in free flight and with a mission running), the test pilot winning a mission headless, cars on wheel colliders
# next to the same cars in bare Bullet, and the drawn flight (GL under a virtual display, next to the same flight headless).
set -euo pipefail
build="${1:-build}"
# One core, as CI runs the game: the last one this process may use.
core=$(taskset -cp $$ 2>/dev/null | sed 's/.*: //; s/.*[,-]//')
if [ -n "$core" ]; then
  taskset -c "$core" "$build/bench/headless_bench"
else
  "$build/bench/headless_bench"
fi
echo
"$build/bench/flight_bench"
echo
if [ -n "$core" ]; then
  taskset -c "$core" "$build/bench/autopilot_bench"
else
  "$build/bench/autopilot_bench"
fi
echo
if [ -n "$core" ]; then
  taskset -c "$core" "$build/bench/vehicle_bench"
else
  "$build/bench/vehicle_bench"
fi
echo
if [ -n "${DISPLAY:-}" ]; then
  "$build/bench/render_bench"
else
  xvfb-run -a -s "-screen 0 1280x720x24" "$build/bench/render_bench"
fi
