#!/usr/bin/env bash
# Builds every sound clip of the game into assets/sounds with sox alone.
#
# Every clip is synthesised from sox's own generators and effects. sox runs in
# its repeatable mode (-R: fixed random seed for noise, plucked strings and
# dither), and nothing here depends on the clock, so the same sox build writes
# byte-identical files on every run.
#
# Output: 16-bit mono WAV at 22050 Hz. Clips named *_loop.wav are built so that
# their last sample runs straight into their first; the runtime loops them and
# may change their pitch (the rotor loop is played at 0.7x to 1.4x).
#
# Usage: tools/gen-sounds.sh [output-dir]    (default: assets/sounds)

# Clip recipes pass effect words around unquoted on purpose (for example the
# words that decay prints); the work directory is checked to hold no blanks.
# shellcheck disable=SC2046,SC2086,SC2206
set -euo pipefail
export LC_ALL=C

command -v sox >/dev/null 2>&1 || {
  echo "gen-sounds: sox not found (Debian: apt-get install -y sox)" >&2
  exit 1
}

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=${1:-"$ROOT/assets/sounds"}
mkdir -p "$OUT"
T=$(mktemp -d "${TMPDIR:-/tmp}/gen-sounds.XXXXXX")
trap 'rm -rf "$T"' EXIT
if [[ $T == *[[:space:]]* ]]; then
  echo "gen-sounds: the work directory '$T' contains blanks; set TMPDIR to a path without any" >&2
  exit 1
fi
R=22050

# ---------------------------------------------------------------------------
# Helpers. Intermediate files are 32-bit mono WAV in $T.
# ---------------------------------------------------------------------------

# sx ARGS...: sox in repeatable mode; any clipping stops the build.
sx() {
  local err
  if ! err=$(sox -R "$@" 2>&1 >/dev/null); then
    printf 'gen-sounds: sox %s\n%s\n' "$*" "$err" >&2
    return 1
  fi
  if [[ $err == *clipped* ]]; then
    printf 'gen-sounds: clipping in: sox %s\n%s\n' "$*" "$err" >&2
    return 1
  fi
  [[ -z $err ]] || printf '%s\n' "$err" >&2
}

# calc EXPR: floating-point arithmetic.
calc() { awk "BEGIN { printf \"%.6f\", $* }"; }

# hz NOTE: frequency of a note name such as C4, F#5 or Bb3 (A4 = 440 Hz).
hz() {
  awk -v n="$1" 'BEGIN {
    pc = index("C D EF G A B", substr(n, 1, 1)) - 1; i = 2; a = substr(n, 2, 1)
    if (a == "#") { pc++; i = 3 } else if (a == "b") { pc--; i = 3 }
    printf "%.3f", 440 * 2 ^ ((12 * (substr(n, i) + 1) + pc - 69) / 12) }'
}

# syn OUT LEN SYNTH-ARGS... [EFFECTS...]: a new clip from the synth effect,
# normalised to -1 dB so that mix weights set the balance of layers.
# The generators run at full scale; 12 dB of headroom goes in before the first
# effect so that filters and modulators never clip.
syn() {
  local out=$1 len=$2
  shift 2
  local -a gen=("$1")
  shift
  while (($#)) && [[ ! $1 =~ ^(synth|bandpass|lowpass|highpass|fade|overdrive|trim|tremolo|equalizer|pad|reverb|gain|repeat|bend)$ ]]; do
    gen+=("$1")
    shift
  done
  if [[ ${gen[0]} == pluck ]]; then
    # The plucked string only runs at 44.1 kHz and up.
    sx -r 44100 -c 1 -n -b 32 "$out" synth "$(twice "$len")" "${gen[@]}" rate $R gain -12 "$@" gain -n -1
  else
    sx -r $R -c 1 -n -b 32 "$out" synth "$len" "${gen[@]}" gain -12 "$@" gain -n -1
  fi
}

# twice LEN: a length in seconds or "Ns" samples at 22050 Hz, as samples at 44100 Hz.
twice() {
  if [[ $1 == *s ]]; then echo "$((2 * ${1%s}))s"; else echo "$1"; fi
}

# fx IN OUT EFFECTS...: effects on a clip, with headroom first; normalised.
fx() {
  local in=$1 out=$2
  shift 2
  sx "$in" -b 32 "$out" gain -6 "$@" gain -n -1
}

# tones OUT LEN WAVE "F@W F@W ..." [EFFECTS...]: a sum of tones of one wave
# shape, each F (Hz, or a sweep such as 300:900) at weight W; normalised.
tones() {
  local out=$1 len=$2 wave=$3 list=$4 fw n=0
  shift 4
  local -a voices=() weights=()
  for fw in $list; do
    n=$((n + 1))
    voices+=("$wave" "${fw%@*}")
    weights+=("${n}v${fw#*@}")
  done
  sx -r $R -c $n -n -b 32 "$out" synth "$len" "${voices[@]}" \
    remix -m "$(IFS=,; echo "${weights[*]}")" gain -10 "$@" gain -n -1
}

# decay LEN DB: effect words for an exponential fall of DB decibels over LEN
# seconds, closed by a 10 ms fade so that nothing is cut off.
decay() { echo "synth $1 exp amod $(calc "0.999/$1") 0 0 0 $(calc "$2/2") fade h 0 $1 0.01"; }

# mix OUT IN W [IN W ...]: weighted sum; shorter clips are padded with silence.
mix() {
  local out=$1
  shift
  local -a args=()
  while (($#)); do
    args+=(-v "$2" "$1")
    shift 2
  done
  if ((${#args[@]} == 3)); then
    sx "${args[@]}" -b 32 "$out"
  else
    sx -m "${args[@]}" -b 32 "$out"
  fi
}

# mixat OUT IN START W [IN START W ...]: weighted sum, each clip starting START
# seconds (or "Ns" samples) in.
mixat() {
  local out=$1 i=0 f
  shift
  local -a args=()
  while (($#)); do
    f=$1
    if [[ $2 != 0 ]]; then
      f=$out.at$i.wav
      fx "$1" "$f" pad "$2"
    fi
    args+=("$f" "$3")
    i=$((i + 1))
    shift 3
  done
  mix "$out" "${args[@]}"
}

# rest OUT LEN: silence.
rest() { sx -r $R -c 1 -n -b 32 "$1" trim 0 "$2"; }

# chain OUT IN...: clips one after another.
chain() {
  local out=$1
  shift
  sx "$@" -b 32 "$out"
}

# lnoise OUT L SKIP [EFFECTS...]: white noise that repeats every L seconds,
# three periods long, then shaped by EFFECTS. Filters settle during the first
# period, so the middle period loops without a seam. SKIP picks a different
# stretch of the fixed random sequence for each layer.
lnoise() {
  local out=$1 len=$2 skip=$3
  shift 3
  syn "$out" "$(calc "$len+$skip")" whitenoise trim "$skip" "$len" repeat 2 "$@"
}

# emit IN NAME PEAK_DB [EFFECTS...]: writes NAME.wav, normalised to PEAK_DB.
emit() {
  local in=$1 name=$2 peak=$3
  shift 3
  if (($#)); then
    sx "$in" -b 32 "$in.emit.wav" "$@"
    in=$in.emit.wav
  fi
  sx "$in" -r $R -c 1 -b 16 -e signed-integer "$OUT/$name.wav" gain -n "$peak"
}

# emit_loop IN NAME L PEAK_DB: keeps the middle period of a three-period
# render whose every layer repeats every L (seconds or "Ns" samples).
emit_loop() { emit "$1" "$2" "$4" trim "$3" "$3"; }

# sweep OUT WAVE "F0:F1:LEN ..." [EFFECTS...]: a pitch contour made of linear
# glides. Each glide must hold a whole number of cycles ((F0+F1)/2*LEN), so the
# wave is continuous where two glides meet.
sweep() {
  local out=$1 wave=$2 list=$3 g i=0 f0 f1 len
  shift 3
  local -a parts=()
  for g in $list; do
    IFS=: read -r f0 f1 len <<<"$g"
    syn "$out.g$i.wav" "$len" "$wave" "$f0:$f1"
    parts+=("$out.g$i.wav")
    i=$((i + 1))
  done
  if ((${#parts[@]} == 1)); then
    fx "${parts[0]}" "$out" "$@"
  else
    sx "${parts[@]}" -b 32 "$out" "$@"
  fi
}

# bell OUT NOTE LEN DB: a struck bar (glockenspiel-like partials) decaying DB.
bell() {
  local f
  f=$(hz "$2")
  tones "$1" "$3" sine "$f@0.62 $(calc "$f*2")@0.2 $(calc "$f*3.01")@0.11 $(calc "$f*4.2")@0.07" \
    fade h 0.002 "$3" 0.05 $(decay "$3" "$4")
}

# strike OUT "F:LEN:W ...": struck metal, inharmonic partials F (Hz) each
# ringing LEN seconds at weight W; the higher ones are given shorter rings.
strike() {
  local out=$1 list=$2 p i=0 f len w
  local -a parts=()
  for p in $list; do
    IFS=: read -r f len w <<<"$p"
    tones $out.s$i.wav "$len" sine "$f@1" fade h 0.001 "$len" 0.02 $(decay "$len" 50)
    parts+=($out.s$i.wav "$w")
    i=$((i + 1))
  done
  mix "$out" "${parts[@]}"
}

# Deterministic pseudo-random numbers for event placement.
SEED=1
# rnd N: sets RND to an integer in [0, N).
rnd() {
  SEED=$(((SEED * 1103515245 + 12345) & 0x7fffffff))
  RND=$(((SEED >> 8) % $1))
}

# ---------------------------------------------------------------------------
# Player helicopter
# ---------------------------------------------------------------------------

# Main rotor loop. Two blades at 12 passes per second at pitch 1 (8.4 to 16.8
# at the run-time pitch range), each pass a dull whop with a sharper crack on
# top, over the tail-rotor buzz, turbine whine and engine rumble. 2 s = 24
# passes; every layer repeats every 2 s.
clip_rotor_loop() {
  local d=$T/rotor L=2
  lnoise $d.whop.wav $L 0 lowpass -1 200 lowpass 500 highpass 40 synth 6 exp amod 12 0 0 6 30
  lnoise $d.crack.wav $L 3 bandpass 1100 1q synth 6 exp amod 12 0 0 5 45
  tones $d.body.wav 6 sine "62@1" synth 6 exp amod 12 0 0 7 22
  lnoise $d.tail.wav $L 7 bandpass 1700 1.5q synth 6 exp amod 57 0 0 20 12
  tones $d.whine.wav 6 sine "3150@0.6 4725@0.4" tremolo 3 10
  lnoise $d.hiss.wav $L 11 highpass 3500 lowpass 8000
  lnoise $d.rumble.wav $L 15 lowpass -1 60 lowpass 160
  mix $d.mix.wav $d.whop.wav 0.42 $d.crack.wav 0.14 $d.body.wav 0.16 $d.tail.wav 0.07 \
    $d.whine.wav 0.04 $d.hiss.wav 0.04 $d.rumble.wav 0.07
  emit_loop $d.mix.wav rotor_loop $L -3
}

# Engine start: the starter whirrs, the turbine spools up and the rotor
# gathers speed until it matches the rotor loop, which takes over.
clip_engine_start() {
  local d=$T/start len=3.6
  tones $d.starter.wav 1.5 sawtooth "55:160@0.7 110:320@0.3" lowpass 900 tremolo 18 40 fade h 0.05 1.5 0.7
  tones $d.whine.wav $len sine "300/3150@0.6 450/4725@0.4" fade q 0.9 $len 0.5
  syn $d.whop.wav $len brownnoise lowpass 500 highpass 40 synth $len exp amod 1.5/12 0 0 6 30 fade h 1.6 $len 0.5
  syn $d.air.wav $len whitenoise highpass 2500 lowpass 7000 fade t 2.2 $len 0.5
  mix $d.mix.wav $d.starter.wav 0.25 $d.whine.wav 0.2 $d.whop.wav 0.4 $d.air.wav 0.12
  emit $d.mix.wav engine_start -2
}

# Engine stop: the turbine winds down and the blade passes slow and fade.
clip_engine_stop() {
  local d=$T/stop len=4.5
  tones $d.whine.wav $len sine "3150:260@0.6 4725:390@0.4" fade t 0 $len 4.3
  syn $d.whop.wav $len brownnoise lowpass 500 highpass 40 synth $len exp amod 12:1.5 0 0 6 30 fade t 0 $len 4.4
  syn $d.air.wav 2.5 whitenoise highpass 2500 lowpass 7000 fade t 0 2.5 2.4
  syn $d.clunk.wav 0.2 brownnoise lowpass 700 fade h 0.003 0.2 0.15 $(decay 0.2 40)
  mixat $d.mix.wav $d.whine.wav 0 0.22 $d.whop.wav 0 0.45 $d.air.wav 0 0.12 $d.clunk.wav 3.9 0.2
  emit $d.mix.wav engine_stop -2
}

# Crash: a heavy impact, crunching metal, ringing panels, breaking glass and
# debris settling.
clip_crash() {
  local d=$T/crash
  syn $d.impact.wav 0.8 brownnoise lowpass 1800 fade h 0.003 0.8 0.7 $(decay 0.8 45)
  tones $d.boom.wav 0.7 sine "95:35@1" $(decay 0.7 45)
  syn $d.c1.wav 0.35 whitenoise bandpass 2200 1.2q synth 0.35 square amod 31 overdrive 12 $(decay 0.35 30)
  syn $d.c2.wav 0.45 whitenoise bandpass 1200 1q synth 0.45 exp amod 23 0 0 10 20 overdrive 10 $(decay 0.45 30)
  syn $d.c3.wav 0.3 whitenoise bandpass 3400 2q synth 0.3 square amod 41 $(decay 0.3 30)
  strike $d.ring.wav "431:1.6:0.3 1187:1.1:0.25 2341:0.7:0.2 3467:0.45:0.15 5190:0.3:0.1"
  tones $d.glass.wav 0.5 sine "4410@0.4 5930@0.3 7020@0.3" $(decay 0.5 50)
  local -a parts=($d.impact.wav 0 0.3 $d.boom.wav 0 0.22 $d.c1.wav 0.03 0.16 $d.c2.wav 0.2 0.16
    $d.c3.wav 0.48 0.12 $d.ring.wav 0.01 0.1 $d.glass.wav 0.3 0.06)
  local t f i=0
  for t in 0.62 0.71 0.86 1.02 1.18 1.33 1.55 1.8 2.05; do
    rnd 2200
    f=$((500 + RND))
    syn $d.k$i.wav 0.07 whitenoise bandpass $f 3q fade h 0.001 0.07 0.05 $(decay 0.07 40)
    parts+=($d.k$i.wav $t "$(calc "0.12-0.01*$i")")
    i=$((i + 1))
  done
  mixat $d.mix.wav "${parts[@]}"
  emit $d.mix.wav crash -1 pad 0 0.3 gain -8 reverb 30 50 40
}

# Touchdown thump: a dull, soft hit of the skids on the ground.
clip_touchdown_thump() {
  local d=$T/thump
  tones $d.t.wav 0.45 sine "80:38@1" fade h 0.004 0.45 0.1 $(decay 0.45 50)
  syn $d.n.wav 0.25 brownnoise lowpass 260 fade h 0.003 0.25 0.1 $(decay 0.25 40)
  syn $d.k.wav 0.06 whitenoise bandpass 900 2q fade h 0.001 0.06 0.03 $(decay 0.06 40)
  tones $d.r.wav 0.3 sine "190@0.5 410@0.5" fade h 0.002 0.3 0.1 $(decay 0.3 50)
  mixat $d.mix.wav $d.t.wav 0 0.5 $d.n.wav 0 0.35 $d.k.wav 0.005 0.08 $d.r.wav 0.01 0.05
  emit $d.mix.wav touchdown_thump -2
}

# Splash: a body hitting water, the sheet of spray and droplets falling back.
clip_splash() {
  local d=$T/splash
  syn $d.hit.wav 1.0 whitenoise highpass 400 lowpass 6000 fade h 0.01 1.0 0.9 $(decay 1.0 40)
  syn $d.body.wav 1.6 whitenoise lowpass -1 800 highpass 120 fade h 0.02 1.6 1.4 $(decay 1.6 45)
  tones $d.bloop.wav 0.3 sine "320:80@1" fade h 0.005 0.3 0.25
  syn $d.spray.wav 1.2 whitenoise bandpass 2500 1q synth 1.2 exp amod 17 0 0 5 25 fade h 0.1 1.2 1.0
  local -a parts=($d.hit.wav 0 0.35 $d.body.wav 0 0.3 $d.bloop.wav 0.01 0.15 $d.spray.wav 0.15 0.08)
  local i f t
  for i in 0 1 2 3 4 5 6 7 8 9; do
    rnd 1300
    t=$(calc "0.25+$RND/1000")
    rnd 1500
    f=$((1100 + RND))
    tones $d.drop$i.wav 0.05 sine "$f:$((f * 2))@1" fade h 0.002 0.05 0.03
    parts+=($d.drop$i.wav "$t" 0.03)
  done
  mixat $d.mix.wav "${parts[@]}"
  emit $d.mix.wav splash -1 pad 0 0.2 gain -8 reverb 20 50 40
}

# Rotor or body scraping along something hard: grinding metal with spark
# crackle and a thin squeal, for as long as the contact lasts (1.5 s loop).
clip_sparks_scrape_loop() {
  local d=$T/scrape L=1.5
  lnoise $d.grind.wav $L 0 bandpass 3200 1.2q synth 4.5 exp amod 26 0 0 15 18
  lnoise $d.crackle.wav $L 2 highpass 5000 synth 4.5 exp amod 38 0 0 5 30
  lnoise $d.body.wav $L 4 lowpass -1 300 lowpass 600 synth 4.5 sine amod 8 synth 4.5 sine amod "$(calc "8/3")"
  tones $d.squeal.wav 4.5 sine "2900@0.5 4100@0.5" tremolo 6 70
  mix $d.mix.wav $d.grind.wav 0.35 $d.crackle.wav 0.2 $d.body.wav 0.3 $d.squeal.wav 0.08
  fx $d.mix.wav $d.od.wav overdrive 6
  emit_loop $d.od.wav sparks_scrape_loop $L -3
}

# A short scrape when something bumps along the helicopter.
clip_bump_scratch() {
  local d=$T/bump
  syn $d.s.wav 0.4 whitenoise bandpass 2500 1q synth 0.4 exp amod 30 0 0 10 20 fade h 0.005 0.4 0.2
  syn $d.t.wav 0.15 brownnoise lowpass 400 fade h 0.002 0.15 0.1 $(decay 0.15 40)
  mixat $d.mix.wav $d.s.wav 0 0.6 $d.t.wav 0 0.4
  emit $d.mix.wav bump_scratch -3
}

# Emergency siren, two-tone (hi-lo): 960 Hz and 770 Hz, 0.6 s each. Both
# tones hold whole cycles, so the tone changes and the loop point are seamless.
clip_siren_police_loop() {
  local d=$T/police
  tones $d.hi.wav 0.6 triangle "960@0.7 1920@0.3"
  tones $d.lo.wav 0.6 triangle "770@0.7 1540@0.3"
  chain $d.seq.wav $d.hi.wav $d.lo.wav $d.hi.wav $d.lo.wav $d.hi.wav $d.lo.wav \
    $d.hi.wav $d.lo.wav $d.hi.wav $d.lo.wav $d.hi.wav $d.lo.wav
  fx $d.seq.wav $d.fx.wav overdrive 4 lowpass 4000 gain -5 equalizer 1800 1q 4 gain -8 reverb 20 50 30
  emit_loop $d.fx.wav siren_police_loop 2.4 -3
}

# Fire-engine wail: a slow rise from 600 to 1500 Hz and a slower fall, 6 s.
clip_siren_wail_loop() {
  local d=$T/wail c="600:1500:2.5 1500:600:3.5"
  sweep $d.f.wav triangle "$c $c $c"
  sweep $d.h.wav sine "1200:3000:2.5 3000:1200:3.5 1200:3000:2.5 3000:1200:3.5 1200:3000:2.5 3000:1200:3.5"
  mix $d.mix.wav $d.f.wav 0.75 $d.h.wav 0.2
  fx $d.mix.wav $d.fx.wav overdrive 3 lowpass 3500 gain -8 reverb 30 50 40
  emit_loop $d.fx.wav siren_wail_loop 6 -3
}

# Siren yelp: a fast rise and fall, 2.5 per second.
clip_siren_yelp_loop() {
  local d=$T/yelp c="700:1600:0.2 1600:700:0.2" s=""
  local i
  for i in $(seq 18); do s+="$c "; done
  sweep $d.f.wav sawtooth "$s" lowpass 3000
  fx $d.f.wav $d.fx.wav gain -5 equalizer 1500 1q 4 gain -8 reverb 20 50 30
  emit_loop $d.fx.wav siren_yelp_loop 2.4 -3
}

# ---------------------------------------------------------------------------
# Winch, magnet, bucket and rockets
# ---------------------------------------------------------------------------

# Winch motor running (1 s loop): motor buzz, gear whine and gear-tooth ticks.
clip_winch_loop() {
  local d=$T/winch L=1
  tones $d.motor.wav 3 sawtooth "118@0.6 236@0.4" lowpass 1400 overdrive 4 tremolo 4 15
  tones $d.gear.wav 3 sine "944@1" tremolo 59 50
  lnoise $d.tick.wav $L 0 bandpass 2800 2q synth 3 exp amod 29 0 0 10 35
  lnoise $d.drum.wav $L 3 lowpass -1 150 lowpass 400 synth 3 sine amod 6
  mix $d.mix.wav $d.motor.wav 0.45 $d.gear.wav 0.12 $d.tick.wav 0.25 $d.drum.wav 0.18
  emit_loop $d.mix.wav winch_loop $L -4
}

# Winch stop: the motor spins down and the brake latches with a clunk.
clip_winch_stop() {
  local d=$T/winchstop
  tones $d.motor.wav 0.45 sawtooth "118:40@0.6 236:80@0.4" lowpass 1400 fade t 0 0.45 0.4
  syn $d.tick.wav 0.45 whitenoise bandpass 2800 2q synth 0.45 exp amod 29:6 0 0 10 35 fade t 0 0.45 0.4
  syn $d.clunk.wav 0.15 brownnoise lowpass 900 fade h 0.002 0.15 0.1 $(decay 0.15 40)
  strike $d.metal.wav "1630:0.3:0.4 2450:0.22:0.35 3700:0.15:0.25"
  mixat $d.mix.wav $d.motor.wav 0 0.4 $d.tick.wav 0 0.2 $d.clunk.wav 0.38 0.3 $d.metal.wav 0.38 0.1
  emit $d.mix.wav winch_stop -3
}

# Magnet: the electromagnet buzzes on and a steel part clanks against it.
clip_magnet_grab() {
  local d=$T/magnet
  tones $d.buzz.wav 0.45 square "100@0.5 200@0.3 300@0.2" lowpass 1800 fade h 0.01 0.45 0.2
  strike $d.clank.wav "352:0.9:0.25 977:0.65:0.25 1811:0.45:0.2 2730:0.3:0.17 3904:0.2:0.13"
  tones $d.thump.wav 0.15 sine "110:60@1" $(decay 0.15 40)
  mixat $d.mix.wav $d.buzz.wav 0 0.3 $d.clank.wav 0.06 0.45 $d.thump.wav 0.06 0.25
  emit $d.mix.wav magnet_grab -2
}

# A carried load (car wreck, container) landing: heavy thud and rattle.
clip_load_thud() {
  local d=$T/thud
  tones $d.low.wav 0.6 sine "62:32@1" fade h 0.003 0.6 0.1 $(decay 0.6 45)
  syn $d.n.wav 0.3 brownnoise lowpass 350 fade h 0.002 0.3 0.1 $(decay 0.3 40)
  syn $d.rattle.wav 0.3 whitenoise bandpass 1400 2q synth 0.3 square amod 37 $(decay 0.3 35)
  strike $d.metal.wav "210:0.5:0.4 588:0.35:0.35 1130:0.25:0.25"
  mixat $d.mix.wav $d.low.wav 0 0.42 $d.n.wav 0 0.28 $d.rattle.wav 0.04 0.16 $d.metal.wav 0.02 0.12
  emit $d.mix.wav load_thud -1
}

# Water pouring out of the bucket (3 s loop): rushing water with gurgles.
clip_water_pour_loop() {
  local d=$T/pour L=3
  lnoise $d.rush.wav $L 0 highpass 250 lowpass 4500
  lnoise $d.surge.wav $L 2 highpass 300 lowpass 3000 synth 9 sine amod "$(calc "5/3")"
  lnoise $d.hiss.wav $L 4 bandpass 2600 0.8q synth 9 sine amod "$(calc "7/3")"
  rest $d.base.wav $L
  local -a parts=($d.base.wav 0 0.1)
  local i f t
  for i in $(seq 0 13); do
    rnd 2800
    t=$(calc "$RND/1000")
    rnd 500
    f=$((350 + RND))
    tones $d.b$i.wav 0.06 sine "$f:$((f * 2))@1" fade h 0.005 0.06 0.04
    parts+=($d.b$i.wav "$t" 0.06)
  done
  mixat $d.bub1.wav "${parts[@]}"
  fx $d.bub1.wav $d.bub.wav repeat 2
  mix $d.mix.wav $d.rush.wav 0.4 $d.surge.wav 0.3 $d.hiss.wav 0.15 $d.bub.wav 0.15
  emit_loop $d.mix.wav water_pour_loop $L -4
}

# A fire going out under water: a steam hiss with sizzle.
clip_fire_hiss() {
  local d=$T/hiss
  syn $d.h.wav 1.6 whitenoise highpass 2000 lowpass 9000 fade h 0.05 1.6 1.2
  syn $d.s.wav 1.2 whitenoise highpass 3500 synth 1.2 exp amod 27 0 0 5 30 fade h 0.05 1.2 0.9
  syn $d.w.wav 0.35 brownnoise lowpass 220 fade h 0.02 0.35 0.3
  mix $d.mix.wav $d.h.wav 0.45 $d.s.wav 0.25 $d.w.wav 0.3
  emit $d.mix.wav fire_hiss -3
}

# Burning fire (4 s loop): a low roar with crackling pops.
clip_fire_crackle_loop() {
  local d=$T/fire L=4
  lnoise $d.roar.wav $L 0 lowpass -1 150 lowpass 400 highpass 30 synth 12 sine amod 0.75
  lnoise $d.bed.wav $L 5 lowpass -1 200 lowpass 500
  rest $d.base.wav $L
  local -a parts=($d.base.wav 0 0.1)
  local i f t len
  for i in $(seq 0 39); do
    rnd 3900
    t=$(calc "$RND/1000")
    rnd 3500
    f=$((1500 + RND))
    rnd 9
    len=$(calc "0.004+$RND/1000")
    syn $d.p$i.wav "$len" whitenoise bandpass $f 2q fade h 0.0005 "$len" "$(calc "$len*0.7")"
    rnd 60
    parts+=($d.p$i.wav "$t" "$(calc "0.3+$RND/100")")
  done
  mixat $d.pops1.wav "${parts[@]}"
  fx $d.pops1.wav $d.pops.wav repeat 2
  mix $d.mix.wav $d.roar.wav 0.35 $d.bed.wav 0.25 $d.pops.wav 0.4
  emit_loop $d.mix.wav fire_crackle_loop $L -3
}

# Rocket launch: ignition pop, then a whoosh falling away in pitch.
clip_rocket_launch() {
  local d=$T/launch
  syn $d.ign.wav 0.08 whitenoise lowpass 3000 fade h 0.001 0.08 0.05 $(decay 0.08 30)
  tones $d.pop.wav 0.2 sine "140:60@1" $(decay 0.2 40)
  syn $d.w1.wav 0.6 whitenoise bandpass 4000 1.5q fade h 0.1 0.6 0.35
  syn $d.w2.wav 0.6 whitenoise bandpass 2600 1.5q fade h 0.15 0.6 0.35
  syn $d.w3.wav 0.7 whitenoise bandpass 1600 1.5q fade h 0.15 0.7 0.4
  syn $d.w4.wav 0.9 whitenoise bandpass 900 1.5q fade h 0.15 0.9 0.7
  syn $d.rumble.wav 1.6 brownnoise lowpass 250 fade h 0.02 1.6 1.2
  syn $d.crackle.wav 1.2 whitenoise highpass 3000 synth 1.2 exp amod 47 0 0 5 25 fade h 0.02 1.2 1.0
  mixat $d.mix.wav $d.ign.wav 0 0.15 $d.pop.wav 0 0.15 $d.w1.wav 0.02 0.14 $d.w2.wav 0.2 0.14 \
    $d.w3.wav 0.45 0.14 $d.w4.wav 0.7 0.14 $d.rumble.wav 0 0.2 $d.crackle.wav 0.05 0.06
  emit $d.mix.wav rocket_launch -1
}

# Rocket explosion: a sharp crack, a deep boom, a falling debris crackle.
clip_rocket_explosion() {
  local d=$T/boom
  syn $d.crack.wav 0.05 whitenoise highpass 1000 fade h 0.0005 0.05 0.04 $(decay 0.05 30)
  syn $d.boom.wav 2.6 brownnoise lowpass 700 overdrive 8 lowpass 900 fade h 0.003 2.6 0.2 $(decay 2.6 55)
  tones $d.sub.wav 1.5 sine "70:28@1" fade h 0.003 1.5 0.2 $(decay 1.5 40)
  syn $d.debris.wav 1.8 whitenoise highpass 2500 synth 1.8 exp amod 31 0 0 5 30 fade h 0.05 1.8 0.3 $(decay 1.8 40)
  syn $d.tail.wav 2.8 brownnoise lowpass 150 fade h 0.01 2.8 0.3 $(decay 2.8 35)
  mixat $d.mix.wav $d.crack.wav 0 0.15 $d.boom.wav 0 0.35 $d.sub.wav 0 0.25 $d.debris.wav 0.15 0.08 $d.tail.wav 0 0.17
  emit $d.mix.wav rocket_explosion -1 pad 0 0.3 gain -8 reverb 40 50 60
}

# Radar proximity ping: a short bright sonar-like tone with a faint echo.
clip_radar_beep() {
  local d=$T/radar
  tones $d.p.wav 0.3 sine "1318@0.75 2636@0.15 3954@0.1" fade h 0.002 0.3 0.05 $(decay 0.3 45)
  mixat $d.mix.wav $d.p.wav 0 0.7 $d.p.wav 0.11 0.2
  emit $d.mix.wav radar_beep -3
}

# ---------------------------------------------------------------------------
# Vehicles
# ---------------------------------------------------------------------------

# Car engine (1 s loop): a four-cylinder at about 1300 rpm, 44 firings a
# second; the runtime raises the pitch with the revs.
clip_car_engine_loop() {
  local d=$T/car L=1
  tones $d.tone.wav 3 sawtooth "44@0.6 88@0.3 132@0.1" lowpass 500 synth 3 exp amod 44 0 0 15 10
  lnoise $d.intake.wav $L 0 bandpass 900 1q synth 3 exp amod 44 0 0 10 18
  lnoise $d.rumble.wav $L 3 lowpass -1 80 lowpass 300
  mix $d.mix.wav $d.tone.wav 0.5 $d.intake.wav 0.2 $d.rumble.wav 0.3
  fx $d.mix.wav $d.fx.wav tremolo 3 8
  emit_loop $d.fx.wav car_engine_loop $L -4
}

# Truck engine (1 s loop): a diesel at 31 firings a second with its clatter.
clip_truck_engine_loop() {
  local d=$T/truck L=1
  tones $d.tone.wav 3 sawtooth "31@0.5 62@0.3 93@0.2" lowpass 350 synth 3 exp amod 31 0 0 15 12
  lnoise $d.knock.wav $L 0 bandpass 2200 1.5q synth 3 exp amod 31 0 0 4 40
  lnoise $d.rumble.wav $L 3 lowpass -1 60 lowpass 250
  tones $d.turbo.wav 3 sine "2470@1"
  mix $d.mix.wav $d.tone.wav 0.45 $d.knock.wav 0.2 $d.rumble.wav 0.3 $d.turbo.wav 0.03
  emit_loop $d.mix.wav truck_engine_loop $L -4
}

# Boat engine (2 s loop): a buzzing outboard over water sloshing on the hull.
clip_boat_engine_loop() {
  local d=$T/boat L=2
  tones $d.motor.wav 6 sawtooth "92@0.6 184@0.25 276@0.15" lowpass 1800 overdrive 6 synth 6 exp amod 92 0 0 20 8
  lnoise $d.exhaust.wav $L 0 bandpass 600 1q synth 6 exp amod 92 0 0 10 15
  lnoise $d.water.wav $L 3 lowpass 1000 highpass 150 synth 6 sine amod 0.5 synth 6 sine amod 1.5
  lnoise $d.spray.wav $L 6 highpass 2500 lowpass 7000 synth 6 sine amod 1.5
  mix $d.mix.wav $d.motor.wav 0.4 $d.exhaust.wav 0.15 $d.water.wav 0.3 $d.spray.wav 0.1
  emit_loop $d.mix.wav boat_engine_loop $L -4
}

# A computer-flown helicopter heard from outside (2 s loop): four blades, a
# softer and more distant slap than the player's rotor, 15.5 passes a second.
clip_ai_heli_loop() {
  local d=$T/aiheli L=2
  lnoise $d.whop.wav $L 20 lowpass -1 200 lowpass 400 highpass 40 synth 6 exp amod 15.5 0 0 10 22
  lnoise $d.blade.wav $L 23 bandpass 800 1q synth 6 exp amod 15.5 0 0 8 30
  lnoise $d.tail.wav $L 26 bandpass 1500 1.5q synth 6 exp amod 63 0 0 20 10
  tones $d.whine.wav 6 sine "2750@1"
  lnoise $d.air.wav $L 29 lowpass 1200 highpass 100
  mix $d.mix.wav $d.whop.wav 0.4 $d.blade.wav 0.15 $d.tail.wav 0.1 $d.whine.wav 0.03 $d.air.wav 0.2
  fx $d.mix.wav $d.fx.wav lowpass 1500 gain -8 reverb 20 50 60
  emit_loop $d.fx.wav ai_heli_loop $L -3
}

# Car horns, for traffic the helicopter blocks: one long honk, and a double.
clip_car_horns() {
  local d=$T/horn
  tones $d.long.wav 0.55 sawtooth "415@0.5 523@0.5" lowpass 3500 gain -5 equalizer 2000 1q 4 overdrive 6 fade h 0.01 0.55 0.05
  emit $d.long.wav car_horn -2
  tones $d.short.wav 0.17 sawtooth "440@0.5 554@0.5" lowpass 3500 gain -5 equalizer 2000 1q 4 overdrive 6 fade h 0.008 0.17 0.03
  rest $d.gap.wav 0.07
  chain $d.double.wav $d.short.wav $d.gap.wav $d.short.wav
  emit $d.double.wav car_horn_double -2
}

# Tyre squeal (1 s loop) for a sliding car: a rubbery whine with its
# harmonics wavering at 7 Hz over hissing scrub and road rumble.
clip_tyre_skid_loop() {
  local d=$T/skid L=1
  tones $d.squeal.wav 3 triangle "1150@0.5 1725@0.3 2300@0.2" bandpass 1800 0.7q tremolo 7 40
  lnoise $d.scrub.wav $L 40 bandpass 2600 1q synth 3 sine amod 13 0 0 70 30
  lnoise $d.rumble.wav $L 43 lowpass -1 120 lowpass 300
  mix $d.mix.wav $d.squeal.wav 0.45 $d.scrub.wav 0.35 $d.rumble.wav 0.2
  emit_loop $d.mix.wav tyre_skid_loop $L -4
}

# A ship's horn: one long, deep blast with a soft start, heard over the water.
clip_ship_horn() {
  local d=$T/ship
  tones $d.blast.wav 2.6 sawtooth "98@0.45 196@0.25 147@0.2 294@0.1" lowpass 900 overdrive 4 \
    fade h 0.18 2.6 0.6
  fx $d.blast.wav $d.far.wav gain -8 reverb 40 50 80 pad 0 0.6
  emit $d.far.wav ship_horn -2
}

# ---------------------------------------------------------------------------
# World
# ---------------------------------------------------------------------------

# Bird call motifs, used by the ambience and by the birds of the herding maps.
# bird_tweet OUT F N: N quick rising chirps from F Hz.
bird_tweet() {
  local out=$1 f=$2 n=$3 i
  local -a parts=()
  tones $out.c.wav 0.06 sine "$f:$(calc "$f*1.3")@1" fade h 0.005 0.06 0.03
  rest $out.r.wav 0.05
  for ((i = 0; i < n; i++)); do parts+=($out.c.wav $out.r.wav); done
  chain "$out" "${parts[@]}"
}
# bird_teechu OUT: a two-note "tee-chu" whistle.
bird_teechu() {
  tones $1.a.wav 0.16 sine "2400:2600@1" fade h 0.01 0.16 0.05
  rest $1.r.wav 0.04
  tones $1.b.wav 0.22 sine "2000:1700@1" fade h 0.01 0.22 0.1
  chain "$1" $1.a.wav $1.r.wav $1.b.wav
}
# bird_warble OUT: a fast up-and-down trill.
bird_warble() {
  tones $1.u.wav 0.045 sine "3000:3800@1" fade h 0.004 0.045 0.01
  tones $1.d.wav 0.045 sine "3800:3000@1" fade h 0.004 0.045 0.01
  chain "$1" $1.u.wav $1.d.wav $1.u.wav $1.d.wav $1.u.wav $1.d.wav $1.u.wav $1.d.wav
}

# Nature ambience (20 s loop): a gentle breeze, rustling leaves and birds far
# and near, heard where the helicopter has landed.
clip_nature_ambience_loop() {
  local d=$T/nature L=20
  lnoise $d.wind.wav $L 0 lowpass -1 300 lowpass 700 highpass 60
  lnoise $d.gust.wav $L 20 lowpass -1 300 lowpass 900 highpass 60 synth 60 sine amod 0.1 synth 60 sine amod 0.25
  lnoise $d.leaves.wav $L 40 bandpass 3500 0.7q synth 60 sine amod 0.15 synth 60 sine amod 0.35
  bird_tweet $d.t1.wav 3400 3
  bird_teechu $d.t2.wav
  bird_warble $d.t3.wav
  bird_tweet $d.t4.wav 4000 2
  bird_tweet $d.t5.wav 3100 4
  rest $d.base.wav $L
  mixat $d.birds1.wav $d.base.wav 0 0.1 $d.t1.wav 1.2 0.5 $d.t2.wav 3.9 0.45 $d.t3.wav 6.1 0.35 \
    $d.t4.wav 8.4 0.2 $d.t2.wav 10.3 0.2 $d.t3.wav 12.7 0.4 $d.t5.wav 14.2 0.4 $d.t2.wav 16.5 0.4 \
    $d.t4.wav 18.3 0.3
  fx $d.birds1.wav $d.birds3.wav repeat 2
  fx $d.birds3.wav $d.birds.wav gain -8 reverb 40 60 80
  mix $d.mix.wav $d.wind.wav 0.25 $d.gust.wav 0.3 $d.leaves.wav 0.1 $d.birds.wav 0.35
  emit_loop $d.mix.wav nature_ambience_loop $L -6
}

# Storm (16 s loop): gusting wind that howls, with rain.
clip_wind_storm_loop() {
  local d=$T/storm L=16
  lnoise $d.base.wav $L 0 lowpass -1 250 lowpass 1200 highpass 50
  lnoise $d.gust.wav $L 16 lowpass -1 400 lowpass 1500 highpass 50 synth 48 sine amod 0.125 synth 48 sine amod 0.3125
  lnoise $d.howl1.wav $L 32 bandpass 480 25q synth 48 sine amod 0.1875
  lnoise $d.howl2.wav $L 48 bandpass 730 30q synth 48 sine amod 0.25
  lnoise $d.whoosh.wav $L 96 bandpass 1100 1q synth 48 sine amod 0.1875 synth 48 sine amod 0.4375
  lnoise $d.rain.wav $L 64 highpass 2000 lowpass 6000
  lnoise $d.drops.wav $L 80 highpass 1200 lowpass 5000 synth 48 sine amod 0.125
  mix $d.mix.wav $d.base.wav 0.22 $d.gust.wav 0.42 $d.whoosh.wav 0.1 $d.howl1.wav 0.12 $d.howl2.wav 0.1 \
    $d.rain.wav 0.05 $d.drops.wav 0.04
  emit_loop $d.mix.wav wind_storm_loop $L -3
}

# ---------------------------------------------------------------------------
# Mission sounds
# ---------------------------------------------------------------------------

# Speed camera flash: shutter clicks and the flash recharging.
clip_camera_flash() {
  local d=$T/flash
  syn $d.c.wav 0.01 whitenoise highpass 2000 fade h 0.0005 0.01 0.008
  tones $d.tk.wav 0.03 sine "900@1" $(decay 0.03 40)
  tones $d.whine.wav 0.7 sine "2200:7200@1" fade h 0.05 0.7 0.25
  mixat $d.mix.wav $d.c.wav 0 0.4 $d.tk.wav 0 0.25 $d.c.wav 0.055 0.25 $d.tk.wav 0.055 0.15 $d.whine.wav 0.12 0.12
  emit $d.mix.wav camera_flash -3
}

# A person calling for help, heard as a loud two-part whistle.
clip_person_call() {
  local d=$T/call
  sweep $d.w1.wav sine "1500:2500:0.25 2500:2500:0.12 2500:1700:0.35" fade h 0.03 0.72 0.15
  sweep $d.w2.wav sine "1500:2600:0.2 2600:2600:0.25" fade h 0.03 0.45 0.12
  syn $d.breath.wav 1.4 whitenoise bandpass 2300 2q synth 1.4 exp amod 0.7 0 0 10 10 fade h 0.05 1.4 0.3
  mixat $d.mix.wav $d.w1.wav 0 0.6 $d.w2.wav 0.87 0.6 $d.breath.wav 0 0.05
  emit $d.mix.wav person_call -3 pad 0 0.3 gain -8 reverb 30 50 70
}

# A person knocked over: a short grunt.
clip_person_hurt() {
  local d=$T/hurt
  sweep $d.v.wav sawtooth "170:100:0.4" lowpass 1200
  fx $d.v.wav $d.f1.wav bandpass 550 1.5q
  fx $d.v.wav $d.f2.wav bandpass 1000 2q
  syn $d.n.wav 0.4 whitenoise bandpass 800 1q
  mix $d.mix.wav $d.f1.wav 0.5 $d.f2.wav 0.25 $d.v.wav 0.15 $d.n.wav 0.05
  emit $d.mix.wav person_hurt -3 fade h 0.02 0.4 0.22
}

# voice OUT WAVE "GLIDES" FORMANTS...: a pitch contour through vocal formant
# filters ("F:Q:W"), for animal calls.
voice() {
  local out=$1 wave=$2 glides=$3 fq i=0 f q w
  shift 3
  sweep $out.src.wav "$wave" "$glides"
  local -a parts=()
  for fq in "$@"; do
    IFS=: read -r f q w <<<"$fq"
    fx $out.src.wav $out.f$i.wav bandpass "$f" "${q}q" gain -n -1
    parts+=($out.f$i.wav "$w")
    i=$((i + 1))
  done
  mix "$out" "${parts[@]}"
}

# Wolf calls: two howls and a growl.
clip_wolves() {
  local d=$T/wolf
  voice $d.h1.wav sine "380:640:0.5 640:660:1.0 660:430:0.8" 500:0.7:0.7 1300:1:0.3
  sweep $d.h1b.wav sine "760:1280:0.5 1280:1320:1.0 1320:860:0.8"
  mix $d.h1m.wav $d.h1.wav 0.8 $d.h1b.wav 0.15
  emit $d.h1m.wav wolf_howl_1 -3 tremolo 5 15 fade h 0.25 2.3 0.8 pad 0 0.5 gain -8 reverb 60 50 90
  voice $d.h2.wav sine "420:720:0.4 720:560:1.0 560:400:0.5" 500:0.7:0.7 1300:1:0.3
  sweep $d.h2b.wav sine "840:1440:0.4 1440:1120:1.0 1120:800:0.5"
  mix $d.h2m.wav $d.h2.wav 0.8 $d.h2b.wav 0.15
  emit $d.h2m.wav wolf_howl_2 -3 tremolo 6 12 fade h 0.2 1.9 0.7 pad 0 0.5 gain -8 reverb 60 50 90
  tones $d.g.wav 1.1 sawtooth "95@0.6 190@0.4" tremolo 23 60 bandpass 350 1q
  syn $d.gn.wav 1.1 whitenoise bandpass 400 1q synth 1.1 exp amod 23 0 0 10 15
  mix $d.gm.wav $d.g.wav 0.7 $d.gn.wav 0.3
  emit $d.gm.wav wolf_growl -3 fade h 0.08 1.1 0.3
}

# Sheep bleat ("baa"), an animal yelp when hit, a boar's grunt and a cow's moo.
clip_farm_animals() {
  local d=$T/farm
  voice $d.sheep.wav sawtooth "300:270:0.8" 750:2:0.5 1400:3:0.3 2600:4:0.2
  emit $d.sheep.wav sheep_bleat -3 tremolo 8 80 fade h 0.04 0.8 0.25 pad 0 0.1
  voice $d.yelp.wav sawtooth "950:520:0.2 880:540:0.2" 1100:1:0.7 2500:2:0.3
  emit $d.yelp.wav animal_yelp -3 fade h 0.01 0.4 0.1
  tones $d.boar.wav 0.55 sawtooth "88:70@1" lowpass 700 synth 0.55 exp amod 13 0 0 15 15
  syn $d.snort.wav 0.55 brownnoise bandpass 300 1q synth 0.55 exp amod 13 0 0 10 20
  mix $d.boarm.wav $d.boar.wav 0.6 $d.snort.wav 0.4
  emit $d.boarm.wav boar_grunt -3 fade h 0.02 0.55 0.2
  voice $d.cow.wav sawtooth "110:150:0.4 150:140:0.8 140:100:0.6" 350:1:0.5 750:2:0.3 2400:3:0.05
  fx $d.cow.wav $d.cowlp.wav lowpass 1500
  emit $d.cowlp.wav cow_moo -3 tremolo 5 10 fade h 0.2 1.8 0.5
}

# Birds of the herding maps: two calls and the flutter of a bird taking off.
clip_birds() {
  local d=$T/birds
  bird_tweet $d.c1.wav 3200 4
  emit $d.c1.wav bird_chirp_1 -3
  bird_teechu $d.a.wav
  rest $d.gap.wav 0.2
  chain $d.c2.wav $d.a.wav $d.gap.wav $d.a.wav
  emit $d.c2.wav bird_chirp_2 -3
  syn $d.flap.wav 1.3 whitenoise lowpass 1500 highpass 200 synth 1.3 exp amod 9:5 0 0 20 20 fade h 0.01 1.3 0.6
  bird_tweet $d.alarm.wav 3800 2
  mixat $d.fly.wav $d.flap.wav 0 0.7 $d.alarm.wav 0 0.3
  emit $d.fly.wav bird_flap -3
}

# An object smashed by the helicopter in the demolition missions.
clip_demolition_hit() {
  local d=$T/demo
  syn $d.body.wav 0.6 brownnoise lowpass 1200 fade h 0.002 0.6 0.3 $(decay 0.6 45)
  syn $d.crunch.wav 0.4 whitenoise bandpass 900 1q synth 0.4 exp amod 27 0 0 10 20 $(decay 0.4 30)
  tones $d.boom.wav 0.4 sine "85:40@1" $(decay 0.4 40)
  local -a parts=($d.body.wav 0 0.3 $d.crunch.wav 0.02 0.2 $d.boom.wav 0 0.2)
  local i f t
  for i in 0 1 2 3 4 5; do
    rnd 550
    t=$(calc "0.05+$RND/1000")
    rnd 900
    f=$((600 + RND))
    syn $d.k$i.wav 0.06 whitenoise bandpass $f 3q fade h 0.001 0.06 0.04 $(decay 0.06 40)
    parts+=($d.k$i.wav "$t" 0.05)
  done
  mixat $d.mix.wav "${parts[@]}"
  emit $d.mix.wav demolition_hit -1 pad 0 0.2 gain -8 reverb 20 50 40
}

# Obstacles knocked aside by vehicles: a hollow plastic barrier and a steel drum.
clip_obstacle_knocks() {
  local d=$T/knock
  tones $d.p.wav 0.3 sine "196:150@0.6 421@0.3 880@0.1" fade h 0.002 0.3 0.05 $(decay 0.3 45)
  syn $d.pt.wav 0.03 whitenoise bandpass 1500 1q $(decay 0.03 30)
  mix $d.pm.wav $d.p.wav 0.8 $d.pt.wav 0.2
  emit $d.pm.wav obstacle_knock_1 -3
  strike $d.m.wav "233:0.6:0.4 612:0.45:0.3 1187:0.3:0.2 1960:0.2:0.1"
  syn $d.mt.wav 0.12 brownnoise lowpass 500 fade h 0.002 0.12 0.08 $(decay 0.12 40)
  mix $d.mm.wav $d.m.wav 0.7 $d.mt.wav 0.3
  emit $d.mm.wav obstacle_knock_2 -3
}

# A balloon bursting.
clip_balloon_pop() {
  local d=$T/pop
  syn $d.c.wav 0.3 whitenoise highpass 800 fade h 0.0005 0.3 0.28 $(decay 0.3 60)
  tones $d.l.wav 0.05 sine "180:90@1" $(decay 0.05 30)
  mix $d.mix.wav $d.c.wav 0.8 $d.l.wav 0.2
  emit $d.mix.wav balloon_pop -1 pad 0 0.15 gain -8 reverb 20 50 30
}

# ---------------------------------------------------------------------------
# Interface and jingles
# ---------------------------------------------------------------------------

clip_ui_click() {
  local d=$T/click
  tones $d.t.wav 0.05 sine "2200:1600@1" fade h 0.001 0.05 0.045
  syn $d.n.wav 0.006 whitenoise highpass 3000 fade h 0.0005 0.006 0.005
  mix $d.mix.wav $d.t.wav 0.7 $d.n.wav 0.3
  emit $d.mix.wav ui_click -3
}

# The instruction panel typing out text: a few key clicks.
clip_typing() {
  local d=$T/typing
  syn $d.n.wav 0.012 whitenoise bandpass 3000 1q fade h 0.0005 0.012 0.01
  tones $d.t.wav 0.015 sine "1700@1" $(decay 0.015 40)
  mix $d.k.wav $d.n.wav 0.6 $d.t.wav 0.4
  mixat $d.mix.wav $d.k.wav 0 0.5 $d.k.wav 0.075 0.4 $d.k.wav 0.16 0.45 $d.k.wav 0.235 0.35
  emit $d.mix.wav typing -4 pad 0 0.04
}

# Star collected: a sparkling rising arpeggio.
clip_star_pickup() {
  local d=$T/star
  bell $d.n1.wav C6 0.6 45
  bell $d.n2.wav E6 0.6 45
  bell $d.n3.wav G6 0.6 45
  bell $d.n4.wav C7 0.7 45
  tones $d.sp.wav 0.6 sine "5274@0.5 6272@0.5" tremolo 30 80 fade h 0.02 0.6 0.4
  mixat $d.mix.wav $d.n1.wav 0 0.22 $d.n2.wav 0.06 0.22 $d.n3.wav 0.12 0.22 $d.n4.wav 0.18 0.22 $d.sp.wav 0.2 0.06
  emit $d.mix.wav star_pickup -2 pad 0 0.1 gain -8 reverb 20 50 40
}

# The stars of the win screen growing in: a brighter, longer shimmer.
clip_star_reveal() {
  local d=$T/reveal
  tones $d.gl.wav 0.5 triangle "1046:2093@1" fade h 0.1 0.5 0.2
  bell $d.n1.wav E6 0.8 45
  bell $d.n2.wav G6 0.8 45
  bell $d.n3.wav C7 1.0 50
  tones $d.sp.wav 0.9 sine "6272@0.5 7040@0.5" tremolo 24 80 fade h 0.05 0.9 0.6
  mixat $d.mix.wav $d.gl.wav 0 0.12 $d.n1.wav 0.4 0.25 $d.n2.wav 0.5 0.25 $d.n3.wav 0.6 0.25 $d.sp.wav 0.45 0.05
  emit $d.mix.wav star_reveal -2 pad 0 0.1 gain -8 reverb 30 50 50
}

# A task done (delivery, pickup, capture): two rising bell strokes.
clip_mission_ok() {
  local d=$T/ok
  bell $d.a.wav A5 0.6 50
  bell $d.b.wav E6 0.8 50
  mixat $d.mix.wav $d.a.wav 0 0.45 $d.b.wav 0.14 0.45
  emit $d.mix.wav mission_ok -2 pad 0 0.1 gain -8 reverb 20 50 40
}

# A checkpoint ring passed: a quick bright chime.
clip_checkpoint_ring() {
  local d=$T/ring
  local -a parts=()
  local n t=0
  for n in G5 B5 D6 G6; do
    tones $d.$n.wav 0.45 triangle "$(hz $n)@0.7 $(calc "$(hz $n)*2")@0.3" fade h 0.002 0.45 0.05 $(decay 0.45 45)
    parts+=($d.$n.wav $t 0.24)
    t=$(calc "$t+0.04")
  done
  mixat $d.mix.wav "${parts[@]}"
  emit $d.mix.wav checkpoint_ring -2 pad 0 0.1 gain -8 reverb 20 50 40
}

# A mission or a garage trip begins: a short "ba-ding" call.
clip_mission_start() {
  local d=$T/mstart
  tones $d.a.wav 0.1 triangle "$(hz D5)@0.6 $(hz D6)@0.4" fade h 0.005 0.1 0.03
  tones $d.b.wav 0.5 triangle "$(hz A5)@0.6 $(hz A6)@0.4" fade h 0.005 0.5 0.05 $(decay 0.5 40)
  mixat $d.mix.wav $d.a.wav 0 0.5 $d.b.wav 0.12 0.5
  emit $d.mix.wav mission_start -3 pad 0 0.1 gain -8 reverb 20 50 40
}

# brass OUT NOTE LEN: a bright short note for fanfares.
brass() {
  local f
  f=$(hz "$2")
  tones "$1" "$3" sawtooth "$f@0.6 $(calc "$f*1.003")@0.4" lowpass 2800 fade h 0.01 "$3" "$(calc "$3*0.4")"
}

# Mission won: a quick rising fanfare into a held major chord.
clip_win_jingle() {
  local d=$T/win
  brass $d.n1.wav G4 0.14
  brass $d.n2.wav C5 0.14
  brass $d.n3.wav E5 0.14
  brass $d.n4.wav G5 0.2
  tones $d.chord.wav 1.6 sawtooth "$(hz C5)@0.3 $(hz E5)@0.25 $(hz G5)@0.25 $(hz C6)@0.2" lowpass 2400 \
    fade h 0.01 1.6 0.6 $(decay 1.6 20)
  syn $d.pl.wav 1.6 pluck "$(hz C6)" fade h 0 1.6 0.5
  mixat $d.mix.wav $d.n1.wav 0 0.3 $d.n2.wav 0.13 0.3 $d.n3.wav 0.26 0.3 $d.n4.wav 0.39 0.3 \
    $d.chord.wav 0.6 0.45 $d.pl.wav 0.6 0.2
  emit $d.mix.wav win_jingle -1 pad 0 0.3 gain -8 reverb 30 50 60
}

# Mission lost: three falling "wah" notes and a long sagging one.
clip_lose_jingle() {
  local d=$T/lose
  local -a parts=()
  local n t=0
  for n in G4 F#4 F4; do
    tones $d.$n.wav 0.38 sawtooth "$(hz $n)@0.7 $(calc "$(hz $n)*2")@0.3" lowpass 1100 fade h 0.06 0.38 0.14
    parts+=($d.$n.wav $t 0.4)
    t=$(calc "$t+0.4")
  done
  tones $d.E4.wav 1.0 sawtooth "$(hz E4)@0.7 $(calc "$(hz E4)*2")@0.3" lowpass 1100 \
    fade h 0.06 1.0 0 bend .2,25,.08 0,-50,.15 0,50,.15 0,-50,.15 0,50,.15 fade h 0 1.0 0.5
  parts+=($d.E4.wav $t 0.4)
  mixat $d.mix.wav "${parts[@]}"
  emit $d.mix.wav lose_jingle -2 pad 0 0.3 gain -8 reverb 30 50 50
}

# ---------------------------------------------------------------------------
# Menu music: 16 bars in C major at about 120 beats a minute, bass, a light
# drum kit, chord pad, arpeggio and a plucked melody. One eighth note is 5500
# samples, so every part lines up to the sample and the piece loops.
# ---------------------------------------------------------------------------

E8=5500                      # samples per eighth note
BAR=$((8 * E8))              # samples per bar

# mnote OUT NOTE EIGHTHS: one melody note (a rest for R).
mnote() {
  local out=$1 n=$2 len=$(($3 * E8)) f s
  if [[ $n == R ]]; then
    rest "$out" "${len}s"
    return
  fi
  f=$(hz "$n")
  s=$(calc "$len/$R")
  sx -r 44100 -c 3 -n -b 32 "$out" synth "$((2 * len))s" pluck "$f" sine "$f" sine "$(calc "$f*2")" \
    remix -m 1v0.5,2v0.35,3v0.12 rate $R $(decay "$s" 24) fade h 0.004 "${len}s" 0.04
}

clip_menu_music_loop() {
  local d=$T/music
  # Chord per bar, and its voicing: pad notes, arpeggio notes (4), bass root,
  # fifth and octave.
  local -a chords=(C G Am F C G F G F G Em Am F G C G)
  declare -A pad=([C]="C4 E4 G4" [G]="B3 D4 G4" [Am]="A3 C4 E4" [F]="A3 C4 F4" [Em]="B3 E4 G4")
  declare -A arp=([C]="C4 E4 G4 C5" [G]="G3 B3 D4 G4" [Am]="A3 C4 E4 A4" [F]="F3 A3 C4 F4" [Em]="E3 G3 B3 E4")
  declare -A bass=([C]="C2 G2 C3" [G]="G2 D3 G3" [Am]="A2 E3 A3" [F]="F2 C3 F3" [Em]="E2 B2 E3")
  # Melody: note:eighths, one line per bar.
  local -a melody=(
    "E5:1 G5:1 C6:2 B5:1 C6:1 G5:2"
    "B5:2 A5:1 G5:1 D5:4"
    "C5:1 E5:1 A5:2 G5:1 A5:1 E5:2"
    "F5:2 E5:1 D5:1 C5:4"
    "E5:1 G5:1 C6:2 D6:1 E6:1 C6:2"
    "D6:2 B5:1 G5:1 B5:2 D6:2"
    "C6:2 A5:1 F5:1 A5:2 G5:1 F5:1"
    "D5:2 G5:1 A5:1 B5:4"
    "C6:3 A5:1 F5:2 A5:2"
    "B5:3 G5:1 D5:2 G5:2"
    "B5:2 E5:1 G5:1 B5:2 E6:2"
    "C6:2 B5:1 A5:1 E5:4"
    "A5:1 C6:1 A5:2 G5:1 F5:1 A5:2"
    "G5:1 B5:1 D6:2 C6:1 B5:1 G5:2"
    "E5:2 G5:2 C6:4"
    "D6:1 C6:1 B5:1 A5:1 G5:2 D5:2"
  )

  # Drums: one bar, kick on 1 and 3 (and the "and" of 3), snare on 2 and 4,
  # hi-hat on every eighth.
  tones $d.kick.wav 0.25 sine "110:45@1" fade h 0.002 0.25 0.1 $(decay 0.25 40)
  syn $d.snn.wav 0.18 whitenoise bandpass 1800 0.7q $(decay 0.18 40)
  tones $d.snt.wav 0.12 sine "190:160@1" $(decay 0.12 40)
  mix $d.snare.wav $d.snn.wav 0.7 $d.snt.wav 0.3
  syn $d.hat.wav 0.05 whitenoise highpass 7000 $(decay 0.05 40)
  rest $d.dbase.wav ${BAR}s
  local -a dp=($d.dbase.wav 0 0.1 $d.kick.wav 0 0.45 $d.kick.wav $((4 * E8))s 0.45 $d.kick.wav $((5 * E8))s 0.3
    $d.snare.wav $((2 * E8))s 0.35 $d.snare.wav $((6 * E8))s 0.35)
  local i
  for i in 0 1 2 3 4 5 6 7; do dp+=($d.hat.wav $((i * E8))s "0.$(((i % 2) ? 12 : 20))"); done
  mixat $d.dbar.wav "${dp[@]}"
  fx $d.dbar.wav $d.dbar1.wav trim 0 ${BAR}s
  fx $d.dbar1.wav $d.drums.wav repeat 15

  # Per-bar parts.
  local b c n e k f
  local -a mel=() arpp=() bas=() pads=()
  for b in "${!chords[@]}"; do
    c=${chords[$b]}
    # Pad: the chord held through the bar.
    local -a pn=(${pad[$c]})
    tones $d.pad$b.wav ${BAR}s triangle "$(hz ${pn[0]})@0.34 $(hz ${pn[1]})@0.33 $(hz ${pn[2]})@0.33" \
      lowpass 1500 fade h 0.1 ${BAR}s 0.3
    pads+=($d.pad$b.wav)
    # Arpeggio: low, top, middle, top, octave, top, middle, top.
    local -a an=(${arp[$c]})
    for k in 0 2 1 2 3 2 1 2; do
      f=$(hz ${an[$k]})
      [[ -f $d.arp_${an[$k]}.wav ]] ||
        syn $d.arp_${an[$k]}.wav ${E8}s pluck "$f" fade h 0.002 ${E8}s 0.03
      arpp+=($d.arp_${an[$k]}.wav)
    done
    # Bass: root (quarter), root, fifth (eighths), octave, fifth (quarters).
    local -a bn=(${bass[$c]})
    for k in 0:2 0:1 1:1 2:2 1:2; do
      n=${bn[${k%:*}]}
      e=${k#*:}
      [[ -f $d.bass_${n}_$e.wav ]] ||
        syn $d.bass_${n}_$e.wav $((e * E8))s pluck "$(hz $n)" 0 0 60 lowpass 900 fade h 0.003 $((e * E8))s 0.03
      bas+=($d.bass_${n}_$e.wav)
    done
    # Melody.
    i=0
    for k in ${melody[$b]}; do
      mnote $d.mel${b}_$i.wav ${k%:*} ${k#*:}
      mel+=($d.mel${b}_$i.wav)
      i=$((i + 1))
    done
  done
  chain $d.pad.wav "${pads[@]}"
  chain $d.arp.wav "${arpp[@]}"
  chain $d.bass.wav "${bas[@]}"
  chain $d.mel.wav "${mel[@]}"

  local len=$((16 * BAR))
  local part
  for part in pad arp bass mel drums; do
    fx $d.$part.wav $d.$part.n.wav trim 0 ${len}s gain -n -1
  done
  mix $d.song.wav $d.mel.n.wav 0.3 $d.arp.n.wav 0.12 $d.pad.n.wav 0.12 $d.bass.n.wav 0.26 $d.drums.n.wav 0.2
  # Render three times through the reverb and keep the middle pass, so the
  # reverb tail of the last bar carries over into the first.
  chain $d.song3.wav $d.song.wav $d.song.wav $d.song.wav
  fx $d.song3.wav $d.songr.wav gain -8 reverb 30 50 70
  emit_loop $d.songr.wav menu_music_loop ${len}s -1
}

# ---------------------------------------------------------------------------

clips=(
  rotor_loop engine_start engine_stop crash touchdown_thump splash sparks_scrape_loop
  bump_scratch siren_police_loop siren_wail_loop siren_yelp_loop
  winch_loop winch_stop magnet_grab load_thud water_pour_loop fire_hiss fire_crackle_loop
  rocket_launch rocket_explosion radar_beep
  car_engine_loop truck_engine_loop boat_engine_loop ai_heli_loop car_horns tyre_skid_loop ship_horn
  nature_ambience_loop wind_storm_loop
  camera_flash person_call person_hurt wolves farm_animals birds demolition_hit
  obstacle_knocks balloon_pop
  ui_click typing star_pickup star_reveal mission_ok checkpoint_ring mission_start
  win_jingle lose_jingle menu_music_loop
)
for c in "${clips[@]}"; do
  "clip_$c"
done
echo "gen-sounds: wrote $(find "$OUT" -maxdepth 1 -name '*.wav' | wc -l) clips to $OUT"
