#!/usr/bin/env bash
# velta_e2e.sh VELTA ARTIFACTS CUES [MOVIE]
#
# Runs the real program on the X display it is given (xvfb-run makes one, with
# no window manager, so windows sit exactly where they are placed) and works it
# as an operator would: the menus by keyboard, file paths typed into the file
# dialog, a key to step a cue, a click on the Timer button, Alt+F4 to close.
# Each check reads a screenshot: the cue box and the movie pane must be where
# the layout puts them, showing the cue text and the movie's picture. At the
# end the settings file must hold what the run changed.
#
# Every wait is a poll with a deadline. Screenshots and the program's output
# are left in ARTIFACTS.
set -u

velta=$1
artifacts=$2
cues=$3
movie=${4:-}

mkdir -p "$artifacts"
rm -f "$artifacts"/*.png "$artifacts"/velta.log
failures=0
pass() { echo "ok - $*"; }
fail() {
  echo "FAIL - $*"
  failures=$((failures + 1))
}

# ---- the screen ------------------------------------------------------------

shot() { import -window root "$artifacts/$1.png"; }

# "r,g,b" of the mean colour of a w x h area at x, y of a screenshot.
colour() {
  convert "$artifacts/$1.png" -crop "$4x$5+$2+$3" +repage -scale '1x1!' \
    -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:
}

# Which channels of a colour are bright: "111" white, "110" yellow, "001" blue.
channels() {
  local r g b
  IFS=, read -r r g b <<<"$1"
  echo "$((r > 128))$((g > 128))$((b > 128))"
}

# The spread of the grey levels in an area: 0 for a plain area, more with text.
spread() {
  convert "$artifacts/$1.png" -crop "$4x$5+$2+$3" +repage -colorspace Gray \
    -format '%[fx:int(1000*standard_deviation)]' info:
}

# A fingerprint of an area, to see whether it changed.
fingerprint() { convert "$artifacts/$1.png" -crop "$4x$5+$2+$3" +repage -format '%#' info:; }

# poll SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds; false when the deadline passes first.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

visible_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
# With no window manager the program itself gives its window the keyboard
# back when a dialog closes.
main_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$main_window" ]; }
window_shown() { [ -n "$(visible_window "$1")" ]; }
window_gone() { [ -z "$(visible_window "$1")" ]; }

# ---- the layout ------------------------------------------------------------
# The window is placed from the settings written below: its rectangle is
# 100, 50 - 1012, 725. Its frame in the window model is 6 pixels on each side
# (sizing frame 4 and client edge 2) plus caption 23 and menu 20 at the top, so
# the client area is 900 x 620 at 106, 99 on the screen; the program's Qt
# window puts its client area exactly there, with its own menu bar above it.
left=100 top=50 right=1012 bottom=725
cx=$((left + 6)) cy=$((top + 49))
cw=900 ch=620
box=320  # Medium
# The cue text box: 10, 87, CW - W - 30 wide, CH - 97 high.
cue_x=$((cx + 10)) cue_y=$((cy + 87)) cue_w=$((cw - box - 30)) cue_h=$((ch - 97))
# The Timer button (125, 10, 100 x 32) and the clock text (360, 10, 70 x 32).
timer_x=$((cx + 125 + 50)) timer_y=$((cy + 10 + 16))
clock_x=$((cx + 360)) clock_y=$((cy + 10))
# The movie pane for a 320 x 240 movie: its frame takes 6 pixels on each side
# (dialog frame 3, client edge 2, static edge 1), so the picture is fitted into
# 308 x 308: 308 x 231, and the pane is 320 x 243. The right column is
# centred: x0 = CW - W - 10, y0 = (CH + 42) / 2 - (243 + 119) / 2, and the
# picture starts 6 pixels inside the pane at x0, y0 + 77.
video_w=308 video_h=231 pane_h=243
x0=$((cw - box - 10)) y0=$(((ch + 42) / 2 - (pane_h + 119) / 2))
video_x=$((cx + x0 + 6)) video_y=$((cy + y0 + 77 + 6))

# ---- the run ---------------------------------------------------------------

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config
mkdir -p "$config/Velta"
cat >"$config/Velta/velta.ini" <<EOF
[Params]
WinPosLeft=$left
WinPosTop=$top
WinPosRight=$right
WinPosBottom=$bottom
CntDwnSel=0
MovSizSel=1
FntSizSel=2
EOF
# The test build runs under the sanitizers; the GL and GLib libraries keep
# memory until exit, which leak checking would report (the unit tests check
# leaks).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}:detect_leaks=0
export GST_GL_WINDOW=x11

"$velta" >"$artifacts/velta.log" 2>&1 &
pid=$!

if ! poll 20 window_shown Velta; then
  fail "the main window did not appear"
  kill "$pid" 2>/dev/null
  exit 1
fi
main_window=$(visible_window Velta)
pass "the main window appeared"
first_paint() {
  shot 01-start
  face=$(colour 01-start $((cue_x + 100)) $((cue_y + 100)) 8 8)
  [ "$face" != "0,0,0" ]  # the screen behind is black
}
poll 10 first_paint || fail "the main window was never painted"

if [ "$(channels "$face")" = "111" ] && [ "$face" != "255,255,255" ]; then
  pass "no control shown at first (dialog face $face where the cue box goes)"
elif [ "$face" = "255,255,255" ]; then
  fail "the cue box shows before a cue file is open"
else
  pass "no control shown at first (dialog face $face)"
fi

# choose_file KEYS PATH: opens a file dialog with the menu keys and chooses PATH.
choose_file() {
  xdotool key --delay 150 $1
  if ! poll 10 window_shown Open; then
    fail "the file dialog did not open for $2"
    return 1
  fi
  xdotool type --delay 15 "$2"
  xdotool key Return
  # A completion list can take the first Return.
  if ! poll 3 window_gone Open; then
    xdotool key Return
    poll 5 window_gone Open || {
      fail "the file dialog did not close for $2"
      return 1
    }
  fi
  poll 5 main_has_focus || fail "the main window did not get the keyboard back (focus on $(xdotool getwindowfocus))"
}

cue_box_shown() {
  shot 02-cues
  [ "$(colour 02-cues $((cue_x + cue_w - 30)) $((cue_y + cue_h - 30)) 10 10)" = "255,255,255" ]
}

choose_file "alt+f c o" "$cues"
if poll 10 cue_box_shown; then
  pass "the cue file opened through the menus and the file dialog"
  # Inside the box near its edges: white; just outside it: the dialog face.
  inside=$(colour 02-cues $((cue_x + 6)) $((cue_y + cue_h - 12)) 4 4)
  outside=$(colour 02-cues $((cue_x - 6)) $((cue_y + cue_h / 2)) 3 3)
  below=$(colour 02-cues $((cue_x + cue_w / 2)) $((cue_y + cue_h + 4)) 3 3)
  if [ "$inside" = "255,255,255" ] && [ "$outside" != "255,255,255" ] && [ "$below" != "255,255,255" ]; then
    pass "the cue box is at $cue_x,$cue_y ${cue_w}x$cue_h (white inside, face outside)"
  else
    fail "the cue box is not where the layout puts it (inside $inside, left $outside, below $below)"
  fi
  # The cue's text in the box's top left corner, black on white.
  text=$(spread 02-cues $((cue_x + 4)) $((cue_y + 4)) 200 40)
  if [ "$text" -gt 100 ]; then
    pass "the first cue's text shows in the box (spread $text)"
  else
    fail "no text in the cue box's top left corner (spread $text)"
  fi
else
  fail "the cue box did not show after opening $cues"
fi

# The picture: seven bars across the upper two thirds, white to blue.
expected_bars=(111 110 011 010 101 100 001)
bars_shown() {
  shot 03-movie
  local i x got
  for i in 0 1 2 3 4 5 6; do
    x=$((video_x + (2 * i + 1) * video_w / 14 - 4))
    got=$(channels "$(colour 03-movie "$x" $((video_y + 100)) 8 8)")
    [ "$got" = "${expected_bars[$i]}" ] || return 1
  done
}

if [ -n "$movie" ]; then
  choose_file "alt+f m o" "$movie"
  if poll 15 bars_shown; then
    pass "the movie's picture fills the pane's client area at $video_x,$video_y ${video_w}x$video_h"
    # The blue bar reaches the picture's right and top edges, and no further.
    right_x=$((video_x + video_w - 3))
    inside_right=$(channels "$(colour 03-movie $right_x $((video_y + 100)) 2 2)")
    outside_right=$(channels "$(colour 03-movie $((right_x + 6)) $((video_y + 100)) 2 2)")
    inside_top=$(channels "$(colour 03-movie $right_x $((video_y + 1)) 2 2)")
    outside_top=$(channels "$(colour 03-movie $right_x $((video_y - 4)) 2 2)")
    if [ "$inside_right$inside_top" = "001001" ] && [ "$outside_right" != "001" ] && [ "$outside_top" != "001" ]; then
      pass "the picture ends at the pane's right and top edges"
    else
      fail "the picture's edges are off (right $inside_right/$outside_right, top $inside_top/$outside_top)"
    fi
  else
    fail "the movie's bars are not in the pane at $video_x,$video_y"
  fi
fi

# The movie status line, read back from the screen: its numbers carry a
# decimal point whatever the locale the program runs under (this test also
# runs under de_DE.UTF-8, whose numbers would have a comma).
movie_status_has_points() {
  shot 03-movie-status
  convert "$artifacts/03-movie-status.png" -crop "320x30+$((cx + x0))+$((cy + y0))" +repage -scale 400% \
    "$artifacts/03-movie-status-line.png"
  read_status=$(tesseract "$artifacts/03-movie-status-line.png" - --psm 6 2>/dev/null | tr '\n' ' ')
  grep -q 'FPS:25\.0' <<<"$read_status" && grep -Eq '[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]' <<<"$read_status"
}
if [ -n "$movie" ]; then
  if poll 5 movie_status_has_points; then
    pass "the movie status line reads FPS:25.0 and its time with a point (LANG=${LANG:-})"
  else
    fail "the movie status line reads \"$read_status\" (LANG=${LANG:-})"
  fi
fi

# Step to the next cue with the Right arrow: the text in the box changes.
text_area="$((cue_x + 4)) $((cue_y + 4)) 240 40"
shot 04-before-step
before=$(fingerprint 04-before-step $text_area)
text_changed_from() {
  shot 05-step
  [ "$(fingerprint 05-step $text_area)" != "$1" ]
}
xdotool key Right
if poll 5 text_changed_from "$before"; then
  pass "the Right arrow stepped to the next cue"
else
  fail "the Right arrow did not change the cue text"
fi
xdotool key Left
poll 5 text_changed_from "$(fingerprint 05-step $text_area)" || fail "the Left arrow did not step back"

# A run: the Timer button starts it at once (no countdown); the clock shows
# while it runs, the cues follow each other every second, and it ends after
# the last cue.
clock_shows() {
  shot 06-running
  [ "$(spread 06-running $clock_x $clock_y 70 32)" -gt 50 ]
}
clock_hidden() {
  shot 08-run-ended
  [ "$(spread 08-run-ended $clock_x $clock_y 70 32)" -lt 20 ]
}
shot 05-run-start
start_text=$(fingerprint 05-run-start $text_area)
xdotool mousemove $timer_x $timer_y click 1
if poll 5 clock_shows; then
  pass "the Timer button started a run (the clock shows)"
  second_cue() {
    shot 07-next-cue
    [ "$(fingerprint 07-next-cue $text_area)" != "$start_text" ]
  }
  if poll 5 second_cue; then
    pass "the run moved on to the next cue by itself"
  else
    fail "the run stayed on its first cue"
  fi
  if [ -n "$movie" ]; then
    # The movie's time, written into its picture, moved on with the run.
    stamp="$((video_x + 10)) $((video_y + 12)) 120 26"
    if [ "$(fingerprint 05-run-start $stamp)" != "$(fingerprint 07-next-cue $stamp)" ]; then
      pass "the movie played with the run"
    else
      fail "the movie's picture stood still during the run"
    fi
  fi
  if poll 8 clock_hidden; then
    pass "the run ended after the last cue"
  else
    fail "the run did not end"
  fi
else
  fail "the Timer button did not start a run"
fi

# Close with Alt+F4: the program ends and writes its settings.
xdotool key alt+F4
exited() { ! kill -0 "$pid" 2>/dev/null; }
if poll 15 exited; then
  wait "$pid"
  status=$?
  if [ "$status" -eq 0 ]; then pass "Alt+F4 closed the program"; else fail "the program ended with $status"; fi
else
  fail "the program did not end after Alt+F4"
  kill "$pid" 2>/dev/null
fi
settings=$config/Velta/velta.ini
cp "$settings" "$artifacts/velta.ini" 2>/dev/null
expect_setting() {
  if grep -qxF "$1" "$settings"; then pass "settings: $1"; else fail "settings: no line $1"; fi
}
expect_setting "LastTextPath=$cues"
expect_setting "WinPosLeft=$left"
expect_setting "WinPosBottom=$bottom"
expect_setting "CntDwnSel=0"
[ -n "$movie" ] && expect_setting "LastMoviePath=$movie"

echo "screenshots in $artifacts"
[ "$failures" -eq 0 ]
