#!/usr/bin/env bash
# velta_cli_e2e.sh VELTA ARTIFACTS CUES MOVIE
#
# The real program started from a command line, as a file manager's "Open
# with" starts it: the movie and the cue file given in that order, on an X
# display without a window manager (xvfb-run's). Checks that it says where
# its window is and how to stop it, that both files are open when the window
# shows (cue box and picture where the layout puts them), that a run starts
# from the Timer button, and that SIGTERM closes it as the close box does,
# with both paths written into its settings. The screenshot of the run is
# kept in ARTIFACTS (run.png, and window.png: the window alone, small).
set -u

velta=$1
artifacts=$2
cues=$3
movie=$4

mkdir -p "$artifacts"
rm -f "$artifacts"/*.png "$artifacts"/velta.log
failures=0
pass() { echo "ok - $*"; }
fail() {
  echo "FAIL - $*"
  failures=$((failures + 1))
}

shot() { import -window root "$artifacts/$1.png"; }
colour() {
  convert "$artifacts/$1.png" -crop "$4x$5+$2+$3" +repage -scale '1x1!' \
    -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:
}
channels() {
  local r g b
  IFS=, read -r r g b <<<"$1"
  echo "$((r > 128))$((g > 128))$((b > 128))"
}
spread() {
  convert "$artifacts/$1.png" -crop "$4x$5+$2+$3" +repage -colorspace Gray \
    -format '%[fx:int(1000*standard_deviation)]' info:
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

# The layout (see velta_e2e.sh): window 100,50 - 1012,725, client area
# 900 x 620 at 106,99; Medium movie box; a 320 x 240 movie's picture is
# 308 x 231 at the pane's client origin.
left=100 top=50 right=1012 bottom=725
cx=$((left + 6)) cy=$((top + 49))
cw=900 ch=620
box=320
cue_x=$((cx + 10)) cue_y=$((cy + 87)) cue_w=$((cw - box - 30)) cue_h=$((ch - 97))
timer_x=$((cx + 125 + 50)) timer_y=$((cy + 10 + 16))
clock_x=$((cx + 360)) clock_y=$((cy + 10))
video_w=308 pane_h=185  # the 16:9 e2e movie fitted into the Medium box
x0=$((cw - box - 10)) y0=$(((ch + 42) / 2 - (pane_h + 119) / 2))
video_x=$((cx + x0 + 6)) video_y=$((cy + y0 + 77 + 6))

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config
mkdir -p "$config/Velta"
cat >"$config/Velta/velta.ini" <<EOF2
[Params]
WinPosLeft=$left
WinPosTop=$top
WinPosRight=$right
WinPosBottom=$bottom
CntDwnSel=0
MovSizSel=1
FntSizSel=2
EOF2
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}:detect_leaks=0

# The movie first: the order does not matter, the file types tell them apart.
"$velta" "$movie" "$cues" >"$artifacts/velta.log" 2>&1 &
pid=$!

if ! poll 20 window_shown Velta; then
  fail "the main window did not appear"
  kill "$pid" 2>/dev/null
  exit 1
fi
pass "the main window appeared"

notice_given() { grep -q "kill $pid" "$artifacts/velta.log"; }
if poll 10 notice_given && grep -q "^velta: the window is on X display $DISPLAY, which has no window manager" "$artifacts/velta.log"; then
  pass "the program said which display it is on and how to stop it"
else
  fail "no notice of the display and how to stop the program: $(cat "$artifacts/velta.log")"
fi

# The e2e movie's boxes, 3 pixels inside the fitted 16:9 picture's corners
# (red, green, blue, white) and in its middle (magenta).
video_h=173
both_open() {
  shot 01-opened
  [ "$(colour 01-opened $((cue_x + cue_w - 30)) $((cue_y + cue_h - 30)) 10 10)" = "255,255,255" ] || return 1
  local r=$((video_x + video_w - 7)) b=$((video_y + video_h - 7)) spot x y want
  for spot in "$((video_x + 3)) $((video_y + 3)) 100" "$r $((video_y + 3)) 010" \
    "$((video_x + 3)) $b 001" "$r $b 111" "$((video_x + video_w / 2 - 2)) $((video_y + video_h / 2 - 2)) 101"; do
    read -r x y want <<<"$spot"
    [ "$(channels "$(colour 01-opened "$x" "$y" 4 4)")" = "$want" ] || return 1
  done
}
if poll 20 both_open; then
  pass "the cue file and the movie from the command line are open (cue box and picture in place)"
  text=$(spread 01-opened $((cue_x + 4)) $((cue_y + 4)) 200 40)
  if [ "$text" -gt 100 ]; then pass "the first cue's text shows"; else fail "no text in the cue box (spread $text)"; fi
else
  fail "the files named on the command line did not both open"
fi

clock_shows() {
  shot run
  [ "$(spread run $clock_x $clock_y 70 32)" -gt 50 ]
}
xdotool mousemove $timer_x $timer_y click 1
if poll 5 clock_shows; then
  pass "a run started from the Timer button"
  sleep 1.5  # a moment into the run, for the picture kept as an artefact
  shot run
  convert "$artifacts/run.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    -resize 640x "$artifacts/window.png"
else
  fail "the Timer button did not start a run"
fi

kill -TERM "$pid"
exited() { ! kill -0 "$pid" 2>/dev/null; }
if poll 15 exited; then
  wait "$pid"
  status=$?
  if [ "$status" -eq 0 ]; then pass "SIGTERM closed the program"; else fail "the program ended with $status after SIGTERM"; fi
else
  fail "the program did not end after SIGTERM"
  kill -KILL "$pid" 2>/dev/null
fi
settings=$config/Velta/velta.ini
cp "$settings" "$artifacts/velta.ini" 2>/dev/null
for line in "LastTextPath=$cues" "LastMoviePath=$movie" "WinPosLeft=$left" "CntDwnSel=0"; do
  if grep -qxF "$line" "$settings"; then pass "settings: $line"; else fail "settings: no line $line"; fi
done

echo "screenshots in $artifacts"
[ "$failures" -eq 0 ]
