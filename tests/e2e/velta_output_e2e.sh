#!/usr/bin/env bash
# velta_output_e2e.sh VELTA ARTIFACTS CUES
#
# The prompter output on a second screen, under Openbox, on a display of two
# screens side by side: 1280 x 1024 each on one 2560 x 1024 X screen, named to
# Velta by VELTA_SCREENS (Xvfb's own Xinerama puts every screen at 0, 0, and it
# has no RandR monitors to split one screen). The settings ask for the output
# with a horizontal mirror, as prompter glass needs it. Checks, each from a
# screenshot or from the X server:
# - the output covers the second screen exactly, frameless;
# - it shows the first cue large, light on dark, mirrored (the text reads
#   only when the screenshot is flipped back);
# - the main window keeps the keyboard: Page Down sent to it steps the cue,
#   and the output follows.
# CUES holds one word per cue: HELLO, WORLD, GOODBYE.
set -u
velta=$1
artifacts=$2
cues=$3
mkdir -p "$artifacts"
rm -f "$artifacts"/*.png "$artifacts"/*.log
failures=0
pass() { echo "ok - $*"; }
fail() {
  echo "FAIL - $*"
  failures=$((failures + 1))
}

poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

visible_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
window_shown() { [ -n "$(visible_window "$1")" ]; }
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

shots=0
shot() {
  shots=$((shots + 1))
  shot_file=$(printf '%s/%02d-%s.png' "$artifacts" "$shots" "$1")
  import -window root "$shot_file"
}

# The second screen of the last screenshot, flipped back as prompter glass
# would, made dark on light for reading.
second_screen() {
  convert "$shot_file" -crop 1280x1024+1280+0 +repage "$@" "$artifacts/second.png"
}
read_second() {
  second_screen -flop -negate -scale 25%
  tesseract "$artifacts/second.png" - --psm 6 2>/dev/null | tr -d ' \n'
}
read_unflipped() {
  second_screen -negate -scale 25%
  tesseract "$artifacts/second.png" - --psm 6 2>/dev/null | tr -d ' \n'
}

config=$(mktemp -d)
cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  rm -rf "$config"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$config
mkdir -p "$config/Velta"
cat >"$config/Velta/velta.ini" <<EOF2
[Params]
WinPosLeft=100
WinPosTop=50
WinPosRight=1272
WinPosBottom=725
CntDwnSel=0
OutputOpen=1
OutputMirror=1
OverviewShown=1
EOF2
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}:detect_leaks=0
export GST_GL_WINDOW=x11
export VELTA_SCREENS="left=1280x1024+0+0;right=1280x1024+1280+0"

# On a loaded machine the display may still be coming up, and a window
# manager that found none gives up: wait for the display, and try twice.
display_up() { xdpyinfo >/dev/null 2>&1; }
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll 30 display_up || { fail "the display did not come up"; exit 1; }
for attempt in 1 2; do
  openbox >>"$artifacts/wm.log" 2>&1 &
  wm_pid=$!
  poll 15 wm_running && break
  kill "$wm_pid" 2>/dev/null
done
wm_running || { fail "openbox did not start"; exit 1; }

"$velta" "$cues" >"$artifacts/velta.log" 2>&1 &
pid=$!
if ! poll 60 window_shown Velta || ! poll 20 window_shown "Velta output"; then
  fail "the main window or the output did not appear"
  exit 1
fi
main_window=$(visible_window Velta)
output_window=$(visible_window "Velta output")
pass "the main window and the output appeared"

read -r x y w h <<<"$(geometry_of "$output_window")"
if [ "$x $y $w $h" = "1280 0 1280 1024" ]; then
  pass "the output covers the second screen exactly"
else
  fail "the output is at $x,$y ${w}x$h, not over the second screen"
fi

main_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$main_window" ]; }
poll 10 main_focused || xdotool windowactivate "$main_window" 2>/dev/null
if poll 10 main_focused; then
  pass "the main window has the keyboard with the output up"
else
  fail "the keyboard is on $(xdotool getwindowfocus), not the main window"
fi

# The cue: light letters on black, large: HELLO shares its size with GOODBYE,
# which fills the width, so it spans about half of it.
reads() {
  shot "$1"
  seen=$(read_second)
  [ "$seen" = "$2" ]
}
if poll 20 reads first HELLO; then
  pass "the output shows HELLO, mirrored"
else
  fail "flipped back, the output reads \"$seen\", not HELLO"
fi
background=$(convert "$shot_file" -crop 1280x60+1280+0 +repage -scale '1x1!' \
  -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
[ "$background" = "0,0,0" ] && pass "the background is black" || fail "the background is $background, not black"
# The bounding box of the light pixels: the text's size on the screen.
box=$(convert "$shot_file" -crop 1280x1024+1280+0 +repage -threshold 50% -trim -format '%w %h' info:)
read -r text_w text_h <<<"$box"
if [ "${text_w:-0}" -gt 600 ] && [ "${text_h:-0}" -gt 150 ]; then
  pass "the text is large and light: ${text_w}x$text_h pixels"
else
  fail "the light text is only ${text_w:-0}x${text_h:-0} pixels"
fi
unflipped=$(read_unflipped)
[ "$unflipped" != "HELLO" ] && pass "unflipped it does not read (\"$unflipped\"): it is mirrored" ||
  fail "the output is not mirrored"

# Keys to the main window step the cues; the output follows.
xdotool key Next
if poll 20 reads next WORLD; then
  pass "Page Down sent to the main window steps the output to WORLD"
else
  fail "after Page Down the output reads \"$seen\", not WORLD"
fi
xdotool key Next
if poll 20 reads last GOODBYE; then
  pass "a second Page Down goes on to GOODBYE"
else
  fail "after a second Page Down the output reads \"$seen\", not GOODBYE"
fi
xdotool key Prior
if poll 20 reads back WORLD; then
  pass "Page Up goes back to WORLD"
else
  fail "after Page Up the output reads \"$seen\", not WORLD"
fi
poll 5 main_focused && pass "the main window kept the keyboard throughout" || fail "the main window lost the keyboard"

# Ctrl+G and a cue number go straight to that cue.
xdotool key ctrl+g
sleep 0.5
xdotool type --delay 50 1
xdotool key Return
if poll 20 reads goto HELLO; then
  pass "Ctrl+G 1 goes back to HELLO"
else
  fail "after Ctrl+G 1 the output reads \"$seen\", not HELLO"
fi

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
