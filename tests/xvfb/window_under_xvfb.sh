#!/usr/bin/env bash
# `orvelle window` under a virtual X server, driven by real X events (xdotool): through the
# title screen into the hub, then, in a window resized to another shape, into the bride
# dress-up; a screenshot of the window must show exactly the renderer's picture of the frame;
# the recording must replay with `orvelle play` to the same events. Also: without a display
# the window says so and exits 2; without an audio device it plays on and says so once; with
# SDL's file-writing audio driver, the file holds the sound of a click; T and I print the tree
# and the node under the mouse; SIGTERM ends it with 143 and a finished recording; the X server
# gone ends it with 2 and a recording that replays up to its last step.
# Usage: window_under_xvfb.sh ORVELLE COMPARE_SHOT WORK_DIR
set -u
orvelle=$1
compare=$2
work=$3

for tool in Xvfb xdotool xwd; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1

window=""
xvfb=""
finish() {
  [ -n "$window" ] && kill "$window" 2> /dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null
}
trap finish EXIT

fail() {
  echo "FAILED: $*"
  for file in err.txt out.txt; do
    [ -f "$file" ] && { echo "--- $file (last lines)"; tail -n 25 "$file"; }
  done
  exit 1
}

# Waits up to $3 seconds for the extended regular expression $1 to show in file $2.
wait_for() {
  for _ in $(seq $(($3 * 10))); do
    grep -Eq "$1" "$2" 2> /dev/null && return 0
    sleep 0.1
  done
  fail "no line matching '$1' in $2 within $3 s"
}

# Waits for the window to end (`wait` blocks until it has); its exit status goes to $status.
await_window() {
  wait "$window"
  status=$?
  window=""
}

# ---- without a display ----
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$orvelle" window > none.out 2> none.err
status=$?
[ "$status" -eq 2 ] || fail "without a display the window exited with $status, not 2"
grep -q "no display" none.err || fail "without a display the window did not say so: $(cat none.err)"

# ---- a virtual X server ----
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3> display.txt 2> xvfb.log &
xvfb=$!
for _ in $(seq 100); do
  [ -s display.txt ] && break
  sleep 0.1
done
if [ ! -s display.txt ]; then
  echo "SKIPPED: Xvfb cannot start here: $(tail -n 3 xvfb.log)"
  exit 77
fi
export DISPLAY=":$(head -n 1 display.txt)"

"$orvelle" window --screen 960x640 --data data --record recorded.play > out.txt 2> err.txt &
window=$!
id=$(timeout 10 xdotool search --sync --name '^orvelle' | head -n 1)
[ -n "$id" ] || fail "no window appeared"

# Clicks at a point of the window (x, y from its top left corner), as real X events.
click() {
  xdotool mousemove --window "$id" "$1" "$2" click 1
}
key() {
  xdotool key --window "$id" "$@"
}
# Starts a window (an environment may come first, as `env` takes it), answers its banner
# request with none and waits for the title screen; sets window and id. `env` runs the program
# in its own place, so $window is the program itself.
open_to_title() {
  local what=$1
  shift
  env "$@" > out.txt 2> err.txt &
  window=$!
  id=$(timeout 10 xdotool search --sync --name '^orvelle' | head -n 1)
  [ -n "$id" ] || fail "no window appeared $what"
  wait_for "banner requested" err.txt 5
  key 0
  wait_for "MainMenu +entrance finished" out.txt 20
}
# Clicks at x, y until the extended regular expression $1 shows in the timeline: the game runs
# in real time, so on a busy machine a button may not have come in yet at the first click.
click_until() {
  for _ in $(seq 20); do
    click "$2" "$3"
    for _ in $(seq 10); do
      grep -Eq "$1" out.txt && return 0
      sleep 0.1
    done
  done
  fail "clicking at $2,$3 never led to '$1'"
}

# At the screen's own size, paused with F12: the frame written (named in $frame) must be
# exactly what the window shows. $1 names the screenshot.
frame_matches_window() {
  xdotool windowsize --sync "$id" 960 640
  sleep 0.5
  local before
  before=$(grep -c "frame written to" err.txt)
  key F12
  for _ in $(seq 50); do
    [ "$(grep -c "frame written to" err.txt)" -gt "$before" ] && break
    sleep 0.1
  done
  [ "$(grep -c "frame written to" err.txt)" -gt "$before" ] || fail "F12 wrote no frame ($1)"
  frame=$(grep -o "frame written to .*" err.txt | tail -n 1 | sed 's/frame written to //')
  sleep 0.5
  xwd -id "$id" -silent > "$1.xwd" || fail "xwd could not take a screenshot"
  "$compare" "$1.xwd" "$frame" > "$1.txt" ||
    fail "the window does not show the frame written ($1): $(tail -n 3 "$1.txt")"
}

# Title screen. The host's decisions: no banner, either time it is asked for.
wait_for "banner requested" err.txt 5
key 0
wait_for "MainMenu +entrance finished" out.txt 20
key 0
sleep 4  # the play button has come in
# The play button stands at 720,300 in the 960x640 design space (y up): 720,340 in the window.
click_until "GamePlaySceneSelection +scene built" 720 340
wait_for "GamePlaySceneSelection +entrance finished" out.txt 10
sleep 3  # the grounds have settled

# The window turned wide: the picture is 900x600 with a bar of 150 on either side. The bride
# dress-up tile stands at 480,460, so at 150 + 480 x 0.9375, (640 - 460) x 0.9375.
xdotool windowsize --sync "$id" 1200 600
sleep 0.5
click_until "message sent +loadAdMobInterstitial" 600 169
wait_for "interstitial showing" err.txt 5
# The frame written under the interstitial is dimmed as the window shows it.
frame_matches_window dimmed
xdotool windowsize --sync "$id" 1200 600
sleep 0.5
key p
key c
wait_for "GamePlaySceneDressUp +entrance finished" out.txt 10
sleep 2

# A finger that leaves the window: pressed on the stage, dragged out of the window, lifted.
xdotool mousemove --window "$id" 600 300 mousedown 1 mousemove --window "$id" 620 320
sleep 0.2
xdotool mousemove 1590 1190
sleep 0.3
xdotool mouseup 1
sleep 0.3

# Back to the screen's own size, paused, the frame written; the window must show it exactly.
frame_matches_window shot

# Closed with its key: the run ends cleanly and the recording is written.
key ctrl+q
await_window
[ "$status" -eq 0 ] || fail "the window exited with $status"
[ -f data/settings.json ] || fail "no settings were saved"
tail -n 1 recorded.play | grep -q "^expect scene GamePlaySceneDressUp$" ||
  fail "the recording does not end with the scene: $(tail -n 3 recorded.play)"
grep -q "^cancel$" recorded.play || fail "leaving the window did not cancel the touch"

# The recording replays to the same events.
"$orvelle" play --screen 960x640 --data replay recorded.play > replay.txt 2>&1 ||
  fail "the recording does not replay: $(grep -E 'FAILED|STOPPED' replay.txt)"
events() {
  sed -n '/^summary$/q;p' "$1" | grep -Ev "  (step|photo kept) " | sed "s#$PWD/[a-z]*/#DATA/#g"
}
diff <(events out.txt) <(events replay.txt) > events.diff ||
  fail "the replay's events differ: $(head -n 20 events.diff)"
case "$frame" in
  "$PWD"/data/*) ;;
  *) fail "the F12 frame went to $frame, not to the run's folder" ;;
esac

played=$(events out.txt | wc -l)

# ---- without an audio device the window plays on, and says so once ----
open_to_title "without an audio device" SDL_AUDIODRIVER=none-such "$orvelle" window \
  --screen 960x640 --data silent-data
key ctrl+q
await_window
[ "$status" -eq 0 ] || fail "without an audio device the window exited with $status"
[ "$(grep -c "no sound" err.txt)" -eq 1 ] || fail "without an audio device the window did not say so once"

# ---- the window's sound, through SDL's file-writing audio driver ----
# On a copy of the package whose title music and welcome are hushed, the play button's click
# is the first sound: the file starts silent and then holds it.
package="$(dirname "$orvelle")/../share/orvelle/package"
cp -rL "$package" hushed
printf '%s\n' "sounds/bg.mp3 16 hush" "sounds/welcome.mp3 2.5 hush" \
  "voice hush tone sine 440 0 0.1 0" > hushed/sounds.d/zz-hushed.txt
open_to_title "with the disk audio driver" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$PWD/sound.raw" \
  "$orvelle" window --package hushed --screen 960x640 --data sound-data
sleep 4
click_until "GamePlaySceneSelection +scene built" 720 340
sleep 1
key ctrl+q
await_window
! grep -q "no sound" err.txt || fail "the disk audio driver did not open: $(grep 'no sound' err.txt)"
[ -s sound.raw ] || fail "the disk audio driver wrote no sound"
# 48 kHz stereo 16-bit: the first half second (96,000 bytes) is silent, something after it not.
head -c 96000 sound.raw | tr -d '\000' | grep -q . && fail "the sound starts before the click"
tail -c +96001 sound.raw | tr -d '\000' | head -c 1000 | grep -q . ||
  fail "the click was not written to the sound file"
# ---- the tree keys, and an end by SIGTERM: status 143, the recording finished ----
open_to_title "for the tree keys" "$orvelle" window --screen 960x640 --data data2 --record term.play
key t
wait_for "^window: MainMenu$" err.txt 5
grep -Eq "^ +playBtn +sprite +at 720,300 " err.txt || fail "T did not print the tree"
xdotool mousemove --window "$id" 720 340
sleep 0.3
key i
wait_for "^window: at [0-9.,]+: " err.txt 5
kill -TERM "$window"
await_window
[ "$status" -eq 143 ] || fail "SIGTERM ended the window with $status, not 143"
tail -n 1 term.play | grep -q "^expect scene MainMenu$" ||
  fail "the recording was not finished on SIGTERM: $(tail -n 3 term.play)"
"$orvelle" play --screen 960x640 --data replay2 term.play > replay.txt 2>&1 ||
  fail "the recording ended by SIGTERM does not replay: $(grep -E 'FAILED|STOPPED' replay.txt)"

# ---- the X server gone: a clear message, status 2, a recording up to the last step ----
open_to_title "for the lost display" "$orvelle" window --screen 960x640 --data data3 \
  --record lost.play
key 0
sleep 4
click_until "GamePlaySceneSelection +scene built" 720 340
kill "$xvfb"
wait "$xvfb" 2> /dev/null
xvfb=""
await_window
[ "$status" -eq 2 ] || fail "the window exited with $status when the display went, not 2"
grep -q "the display is gone" err.txt || fail "the lost display was not told: $(tail -n 3 err.txt)"
grep -Eq "^down playBtn@" lost.play || fail "the recording does not name the button: $(grep down lost.play)"
"$orvelle" play --screen 960x640 --data replay3 --only touch lost.play > replay.txt 2>&1 ||
  fail "the recording of a lost display does not replay: $(grep -E 'FAILED|STOPPED' replay.txt)"
grep -q "playBtn at .*: changed the scene" replay.txt || fail "the replay missed the play button"

echo "passed: $played events, replayed alike; the window showed the frame exactly; the click was heard"
