#!/usr/bin/env bash
# velta_e2e.sh [--window-manager openbox] VELTA ARTIFACTS CUES [MOVIE]
#
# Runs the real program on the X display it is given and works it as an
# operator would: the menus by keyboard, file paths typed into the file
# dialog, keys with the pointer in different places, clicks on the Timer
# button, resizes, Alt+F4 to close. Each check reads a screenshot: the cue box
# and the movie's picture must be where the layout puts them, showing the cue
# text and the movie. At the end the settings file must hold what the run
# changed.
#
# xvfb-run makes a display with no window manager, where windows sit exactly
# where they are placed; with --window-manager openbox the same checks run
# under Openbox, which decorates, places, focuses, maximises and resizes the
# window itself, plus those that only a window manager makes meaningful
# (always on top, maximise).
#
# MOVIE is a 16:9 movie with a coloured box in each corner and one in the
# middle (make-e2e-movie.sh makes it).
#
# Each case is one function, run in the order of CASES below; a new case is a
# new function and a new line there. Every wait is a poll with a deadline.
# Screenshots (numbered in the order taken) and the program's output are left
# in ARTIFACTS.
set -u

window_manager=""
if [ "${1:-}" = "--window-manager" ]; then
  window_manager=$2
  shift 2
fi
velta=$1
artifacts=$2
cues=$3
movie=${4:-}

mkdir -p "$artifacts"
rm -f "$artifacts"/*.png "$artifacts"/velta.log "$artifacts"/wm.log
failures=0
pass() { echo "ok - $*"; }
fail() {
  echo "FAIL - $*"
  failures=$((failures + 1))
}
skip() { echo "skip - $*"; }

# ---- the screen ------------------------------------------------------------

shots=0
declare -A shot_files
# shot NAME: a screenshot of the whole screen, read back by NAME.
shot() {
  shots=$((shots + 1))
  shot_files[$1]=$(printf '%s/%02d-%s.png' "$artifacts" "$shots" "$1")
  import -window root "${shot_files[$1]}"
}
file_of() { echo "${shot_files[$1]}"; }

# "r,g,b" of the mean colour of a w x h area at x, y of a screenshot.
colour() { colours "$1" "$2 $3 $4 $5"; }

# colours SHOT "X Y W H"...: the mean colour of each area, one "r,g,b" a line
# (one reading of the screenshot for them all).
colours() {
  local file area x y w h
  file=$(file_of "$1")
  shift
  local crops=()
  for area in "$@"; do
    read -r x y w h <<<"$area"
    crops+=("(" -clone 0 -crop "${w}x$h+$x+$y" +repage -scale '1x1!' ")")
  done
  convert "$file" "${crops[@]}" -delete 0 \
    -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]\n' info:
}

# Which channels of a colour are bright: "111" white, "110" yellow, "001" blue.
channels() {
  local r g b
  IFS=, read -r r g b <<<"$1"
  echo "$((r > 128))$((g > 128))$((b > 128))"
}

# The spread of the grey levels in an area: 0 for a plain area, more with text.
spread() {
  convert "$(file_of "$1")" -crop "$4x$5+$2+$3" +repage -colorspace Gray \
    -format '%[fx:int(1000*standard_deviation)]' info:
}

# A fingerprint of an area, to see whether it changed.
fingerprint() { convert "$(file_of "$1")" -crop "$4x$5+$2+$3" +repage -format '%#' info:; }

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
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
main_has_focus() { has_focus "$main_window"; }
window_shown() { [ -n "$(visible_window "$1")" ]; }
# No window of that name is shown, in two searches a moment apart (one
# search can come back empty while windows come and go).
window_gone() {
  [ -z "$(visible_window "$1")" ] || return 1
  sleep 0.3
  [ -z "$(visible_window "$1")" ]
}

# ---- the layout ------------------------------------------------------------
# The window is placed from the settings written below: its rectangle is
# 100, 50 - 1012, 725. Its frame in the window model is 6 pixels on each side
# (sizing frame 4 and client edge 2) plus caption 23 and menu 20 at the top, so
# the client area is 900 x 620; the program's Qt window is its client area with
# the program's own menu bar above it. Without a window manager it sits at
# 106, 99 on the screen; a window manager may place it elsewhere, and resizes
# change it, so every check reads where it is now (locate_window).
left=100 top=50 right=1012 bottom=725
inset_left=6 inset_top=49 inset_right=6 inset_bottom=6
box=320     # Medium
min_cw=695  # the smallest client area with a Medium movie box
min_ch=501
# The movie pane before a movie is open: the whole box.
pane_w=$box pane_h=$box video_w=0 video_h=0

# locate_window: cx, cy, cw, ch (the client area on the screen) from the
# program's window as the X server has it.
locate_window() {
  local info
  info=$(xwininfo -id "$main_window")
  win_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  win_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  win_w=$(awk '/Width:/ {print $2}' <<<"$info")
  win_h=$(awk '/Height:/ {print $2}' <<<"$info")
  cx=$win_x cw=$win_w
  ch=$((win_h - menu_h)) cy=$((win_y + menu_h))
  layout
}

# layout: where the controls are for the client area cx, cy, cw x ch.
layout() {
  # The cue text box: 10, 87, CW - W - 30 wide, CH - 97 high.
  cue_x=$((cx + 10)) cue_y=$((cy + 87)) cue_w=$((cw - box - 30)) cue_h=$((ch - 97))
  text_area="$((cue_x + 4)) $((cue_y + 4)) 240 40"
  # The Timer button (125, 10, 100 x 32) and the clock text (360, 10, 70 x 32).
  timer_x=$((cx + 125 + 50)) timer_y=$((cy + 10 + 16))
  clock_x=$((cx + 360)) clock_y=$((cy + 10))
  # The right column is centred: x0 = CW - W - 10, y0 = (CH + 42) / 2 -
  # (Hp + 119) / 2; the pane is centred in it at x0 + (W - Wp) / 2, y0 + 77,
  # and its frame takes 6 pixels on each side (dialog frame 3, client edge
  # 2, static edge 1).
  local x0=$((cw - box - 10)) y0=$(((ch + 42) / 2 - (pane_h + 119) / 2))
  video_x=$((cx + x0 + (box - pane_w) / 2 + 6)) video_y=$((cy + y0 + 77 + 6))
}

# ---- the picture -------------------------------------------------------------
# The movie's boxes, scaled into the picture: red, green, blue and white in
# the corners, magenta in the middle. Each is checked 3 pixels inside its
# corner of the fitted picture (the boxes are about 30 x 17 there), and just
# outside the picture, in the pane's frame, the corner's colour must stop.
picture_spots() {  # "name x y expected" for each spot of the picture now
  local r=$((video_x + video_w - 7)) b=$((video_y + video_h - 7))
  echo "top-left $((video_x + 3)) $((video_y + 3)) 100"
  echo "top-right $r $((video_y + 3)) 010"
  echo "bottom-left $((video_x + 3)) $b 001"
  echo "bottom-right $r $b 111"
  echo "centre $((video_x + video_w / 2 - 2)) $((video_y + video_h / 2 - 2)) 101"
}
picture_misses=""
# picture_fills SHOT: true when the five spots show their boxes and the
# corners stop at the picture's edges; picture_misses says what was seen.
picture_fills() {
  shot "$1"
  local names=() wants=() areas=() name x y want
  while read -r name x y want; do
    names+=("$name") wants+=("$want") areas+=("$x $y 4 4")
  done < <(picture_spots)
  # Beyond the picture, in the pane's frame: left of and above the red box,
  # right of the green one and below the blue one.
  names+=(beyond-left beyond-top beyond-right beyond-bottom) wants+=(!100 !100 !010 !001)
  areas+=("$((video_x - 4)) $((video_y + 3)) 2 4" "$((video_x + 3)) $((video_y - 4)) 4 2"
    "$((video_x + video_w + 2)) $((video_y + 3)) 2 4"
    "$((video_x + 3)) $((video_y + video_h + 2)) 4 2")
  local seen=() i got
  mapfile -t seen < <(colours "$1" "${areas[@]}")
  picture_misses=""
  for i in "${!names[@]}"; do
    got=$(channels "${seen[$i]:-0,0,0}")
    want=${wants[$i]}
    if [ "${want#!}" != "$want" ]; then
      [ "$got" != "${want#!}" ] || picture_misses+=" ${names[$i]}:$got"
    else
      [ "$got" = "$want" ] || picture_misses+=" ${names[$i]}:$got"
    fi
  done
  [ -z "$picture_misses" ]
}

# white_area SHOT X Y W H: the area is plain white (the cue box's inside).
white_area() { [ "$(colour "$1" "$2" "$3" "$4" "$5")" = "255,255,255" ]; }

# The cue box shows nothing but its white around its right edge, from a third
# of its height down (the cue text is at its top): no picture over it.
cue_box_clear() {
  local x=$((cue_x + cue_w - 40)) seen
  seen=$(colours "$1" "$x $((cue_y + cue_h / 3)) 30 30" "$x $((cue_y + cue_h / 2)) 30 30" \
    "$x $((cue_y + cue_h - 40)) 30 30")
  [ "$(sort -u <<<"$seen")" = "255,255,255" ]
}

# ---- the program -------------------------------------------------------------

config=$(mktemp -d)
cleanup() {
  [ -n "${other_pid:-}" ] && kill "$other_pid" 2>/dev/null
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  rm -rf "$config"
}
trap cleanup EXIT
# Velta's and the window manager's settings: none of the user's.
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

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_window_manager() {
  [ -n "$window_manager" ] || return 0
  "$window_manager" >"$artifacts/wm.log" 2>&1 &
  wm_pid=$!
  if poll 10 wm_running; then
    pass "$window_manager manages the display"
  else
    fail "$window_manager did not start"
    exit 1
  fi
}

# The file dialog is closed when the main window has the keyboard back and no
# dialog is shown (a search alone can miss a window while others come and go).
dialog_closed() { main_has_focus && window_gone Open; }

# choose_file KEYS PATH: opens a file dialog with the menu keys and chooses PATH.
choose_file() {
  xdotool key --delay 150 $1
  if ! poll 10 window_shown Open; then
    fail "the file dialog did not open for $2"
    return 1
  fi
  local attempt
  poll 5 has_focus "$(visible_window Open)" || fail "the file dialog did not get the keyboard"
  # The file name field may take a moment to take keys: a path typed too
  # early loses its first letters and the dialog stays; then type it again.
  for attempt in 1 2 3; do
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 15 "$2"
    xdotool key Return
    poll 3 dialog_closed && break
    # A completion list can take the first Return.
    xdotool key Return
    poll 3 dialog_closed && break
  done
  if ! dialog_closed; then
    fail "the file dialog did not close for $2"
    return 1
  fi
  poll 5 main_has_focus || fail "the main window did not get the keyboard back (focus on $(xdotool getwindowfocus))"
}

# ---- the cases -----------------------------------------------------------------

case_start() {
  "$velta" >"$artifacts/velta.log" 2>&1 &
  pid=$!
  if ! poll 60 window_shown Velta; then
    fail "the main window did not appear"
    exit 1
  fi
  main_window=$(visible_window Velta)
  pass "the main window appeared"
  # The Qt window is the client area and the menu bar: its height beyond the
  # 620 of the client area is the menu bar's.
  menu_h=$(($(xwininfo -id "$main_window" | awk '/Height:/ {print $2}') - 620))
  locate_window
  if [ -z "$window_manager" ] && [ "$cx,$cy,$cw,$ch" != "106,99,900,620" ]; then
    fail "the client area is at $cx,$cy ${cw}x$ch, not where the settings put it"
  fi
  first_paint() {
    shot start
    face=$(colour start $((cue_x + 100)) $((cue_y + 100)) 8 8)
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
}

case_open_cues() {
  cue_box_shown() {
    shot cues
    white_area cues $((cue_x + cue_w - 30)) $((cue_y + cue_h - 30)) 10 10
  }
  choose_file "alt+f c o" "$cues"
  if ! poll 10 cue_box_shown; then
    fail "the cue box did not show after opening $cues"
    return
  fi
  pass "the cue file opened through the menus and the file dialog"
  # Inside the box near its edges: white; just outside it: the dialog face.
  local outside below text
  outside=$(colour cues $((cue_x - 6)) $((cue_y + cue_h / 2)) 3 3)
  below=$(colour cues $((cue_x + cue_w / 2)) $((cue_y + cue_h + 4)) 3 3)
  if white_area cues $((cue_x + 6)) $((cue_y + cue_h - 12)) 4 4 && [ "$outside" != "255,255,255" ] &&
    [ "$below" != "255,255,255" ]; then
    pass "the cue box is at $cue_x,$cue_y ${cue_w}x$cue_h (white inside, face outside)"
  else
    fail "the cue box is not where the layout puts it (left of it $outside, below it $below)"
  fi
  # The cue's text in the box's top left corner, black on white.
  text=$(spread cues $((cue_x + 4)) $((cue_y + 4)) 200 40)
  if [ "$text" -gt 100 ]; then
    pass "the first cue's text shows in the box (spread $text)"
  else
    fail "no text in the cue box's top left corner (spread $text)"
  fi
}

# The first movie after the start: its picture fills the rectangle the pane
# is fitted to at once, with nothing of it outside.
case_open_movie() {
  # 640 x 360 in a Medium box whose inside is 308 x 308: 308 x 173, and the
  # pane is 320 x 185.
  video_w=308 video_h=173 pane_w=320 pane_h=185
  layout
  choose_file "alt+f m o" "$movie"
  # The program opens the movie before it paints again: on a busy machine the
  # closed dialog's pixels stay on the screen for a while.
  if poll 45 picture_fills movie; then
    pass "the first movie's picture fills its fitted rectangle at $video_x,$video_y ${video_w}x$video_h"
  else
    fail "the first movie's picture is not in its fitted rectangle at $video_x,$video_y ${video_w}x$video_h:$picture_misses"
  fi
}

# The movie status line, read back from the screen: its numbers carry a
# decimal point whatever the locale the program runs under (this test also
# runs under de_DE.UTF-8, whose numbers would have a comma).
case_movie_status() {
  # The status line is the top of the right column, as wide as the box.
  local x0=$((cw - box - 10)) y0=$(((ch + 42) / 2 - (pane_h + 119) / 2))
  movie_status_has_points() {
    shot movie-status
    convert "$(file_of movie-status)" -crop "320x30+$((cx + x0))+$((cy + y0))" +repage -scale 400% \
      "$artifacts/movie-status-line.png"
    read_status=$(tesseract "$artifacts/movie-status-line.png" - --psm 6 2>/dev/null | tr '\n' ' ')
    grep -q 'FPS:25\.0' <<<"$read_status" && grep -Eq '[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]' <<<"$read_status"
  }
  if poll 30 movie_status_has_points; then
    pass "the movie status line reads FPS:25.0 and its time with a point (LANG=${LANG:-})"
  else
    fail "the movie status line reads \"$read_status\" (LANG=${LANG:-})"
  fi
}

# The arrows step through the cues; the first and last cue's texts are kept
# for the cases after this one.
case_step_keys() {
  text_changed_from() {
    shot step
    [ "$(fingerprint step $text_area)" != "$1" ]
  }
  shot before-step
  first_text=$(fingerprint before-step $text_area)
  xdotool key Right
  if poll 5 text_changed_from "$first_text"; then
    pass "the Right arrow stepped to the next cue"
  else
    fail "the Right arrow did not change the cue text"
  fi
  local second
  second=$(fingerprint step $text_area)
  xdotool key Right
  poll 5 text_changed_from "$second" || fail "the Right arrow did not step to the third cue"
  last_text=$(fingerprint step $text_area)
  xdotool key Left Left
  shown_text_is() {
    shot step-back
    [ "$(fingerprint step-back $text_area)" = "$1" ]
  }
  poll 5 shown_text_is "$first_text" || fail "the Left arrow did not step back to the first cue"
}

# Keys reach the program wherever the pointer is: over the movie's picture,
# over the cue box, outside the window. A click on the picture changes
# nothing and takes nothing away.
case_keys_everywhere() {
  local spots=(
    "picture $((video_x + video_w / 2)) $((video_y + video_h / 2))"
    "cue-box $((cue_x + cue_w / 2)) $((cue_y + cue_h / 2))"
    "outside $((cx + cw + 120)) $((cy + ch + 150))"
  )
  local spot name x y
  for spot in "${spots[@]}"; do
    read -r name x y <<<"$spot"
    [ "$name" != picture ] || [ "$video_w" -gt 0 ] || continue
    escape_stops_run "$name" "$x" "$y"
    arrows_step "$name" "$x" "$y"
    alt_f_opens_menu "$name" "$x" "$y"
  done
  if [ "$video_w" -gt 0 ]; then
    xdotool mousemove $((video_x + video_w / 2)) $((video_y + video_h / 2)) click 1
    sleep 0.3
    arrows_step picture-after-click $((video_x + video_w / 2)) $((video_y + video_h / 2))
  fi
}

clock_shows() {
  shot running
  [ "$(spread running $clock_x $clock_y 70 32)" -gt 50 ]
}
clock_hidden() {
  shot stopped
  [ "$(spread stopped $clock_x $clock_y 70 32)" -lt 20 ]
}

# A run started with the Timer button, then Escape with the pointer at X, Y:
# the run stops on its first or second cue (3 s each). Had Escape been lost
# the run would have gone on to its end, on the last cue.
escape_stops_run() {
  xdotool mousemove "$timer_x" "$timer_y" click 1
  if ! poll 5 clock_shows; then
    fail "the Timer button did not start a run (pointer then over the $1)"
    return
  fi
  xdotool mousemove "$2" "$3"
  xdotool key Escape
  if poll 5 clock_hidden && [ "$(fingerprint stopped $text_area)" != "$last_text" ]; then
    pass "Escape with the pointer over the $1 stopped the run"
  else
    fail "Escape with the pointer over the $1 did not stop the run"
  fi
  xdotool key Left Left
  sleep 0.3
}

arrows_step() {
  xdotool mousemove "$2" "$3"
  shot "arrows-$1"
  local before
  before=$(fingerprint "arrows-$1" $text_area)
  shown_text_not() {
    shot "arrows-$1-after"
    [ "$(fingerprint "arrows-$1-after" $text_area)" != "$2" ]
  }
  xdotool key Right
  if poll 5 shown_text_not "$1" "$before"; then
    xdotool key Left
    shown_text_back() {
      shot "arrows-$1-back"
      [ "$(fingerprint "arrows-$1-back" $text_area)" = "$2" ]
    }
    if poll 5 shown_text_back "$1" "$before"; then
      pass "the arrows step the cues with the pointer over the $1"
    else
      fail "the Left arrow did not step back with the pointer over the $1"
    fi
  else
    fail "the Right arrow did nothing with the pointer over the $1"
  fi
}

# Alt+F opens the File menu over the top left of the client area; Escape
# closes it, and a second Escape leaves the menu bar, which keeps the keys
# after the first (as on Windows).
alt_f_opens_menu() {
  xdotool mousemove "$2" "$3"
  local area="$cx $cy 200 80" before
  shot "menu-$1"
  before=$(fingerprint "menu-$1" $area)
  area_changed() {
    shot "menu-$1-open"
    [ "$(fingerprint "menu-$1-open" $area)" != "$2" ]
  }
  area_back() {
    shot "menu-$1-closed"
    [ "$(fingerprint "menu-$1-closed" $area)" = "$2" ]
  }
  xdotool key alt+f
  if poll 5 area_changed "$1" "$before"; then
    pass "Alt+F opened the File menu with the pointer over the $1"
  else
    fail "Alt+F did not open the File menu with the pointer over the $1"
  fi
  xdotool key Escape
  poll 5 area_back "$1" "$before" || fail "Escape did not close the File menu (pointer over the $1)"
  xdotool key Escape
  poll 5 main_has_focus || fail "the main window did not get the keyboard back after the menu"
}

# A run: the Timer button starts it at once (no countdown); the clock shows
# while it runs, the cues follow each other every three seconds, and it ends
# after the last cue. The movie plays with it.
case_run() {
  shot run-start
  local start_text stamp
  start_text=$(fingerprint run-start $text_area)
  xdotool mousemove $timer_x $timer_y click 1
  if ! poll 5 clock_shows; then
    fail "the Timer button did not start a run"
    return
  fi
  pass "the Timer button started a run (the clock shows)"
  second_cue() {
    shot next-cue
    [ "$(fingerprint next-cue $text_area)" != "$1" ]
  }
  if poll 8 second_cue "$start_text"; then
    pass "the run moved on to the next cue by itself"
  else
    fail "the run stayed on its first cue"
  fi
  if [ -n "$movie" ]; then
    # The movie's time, written into its picture between the bottom boxes,
    # moved on with the run.
    stamp="$((video_x + video_w / 4)) $((video_y + video_h * 3 / 4)) $((video_w / 2)) $((video_h / 5))"
    if [ "$(fingerprint run-start $stamp)" != "$(fingerprint next-cue $stamp)" ]; then
      pass "the movie played with the run"
    else
      fail "the movie's picture stood still during the run"
    fi
  fi
  if poll 12 clock_hidden; then
    pass "the run ended after the last cue"
  else
    fail "the run did not end"
  fi
  xdotool key Left Left
}

# window_settled: the window's size holds still for a moment (the window
# manager and the program may answer a resize in several steps).
window_settled() {
  local before=$win_w,$win_h,$win_x,$win_y
  sleep 0.5
  locate_window
  [ "$before" = "$win_w,$win_h,$win_x,$win_y" ]
}

# After a change of the window's size: the picture is in the pane where the
# layout puts it now, the cue box is clear of it, and where the picture was
# before the change (now inside the cue box) the box is white.
check_after() {  # NAME OLD_X OLD_Y
  local name=$1 old_x=$2 old_y=$3
  poll 10 window_settled
  if poll 10 picture_fills "$name"; then
    pass "after the $name the picture fills its rectangle at $video_x,$video_y"
  else
    fail "after the $name the picture is not in its rectangle at $video_x,$video_y:$picture_misses"
  fi
  if cue_box_clear "$name"; then
    pass "after the $name nothing covers the cue box"
  else
    fail "after the $name something covers the cue box (see $(file_of "$name"))"
  fi
  if ((old_x + 40 < cue_x + cue_w && old_y + 40 < cue_y + cue_h && old_y > cue_y)); then
    if white_area "$name" $((old_x + 6)) $((old_y + 6)) 30 30; then
      pass "after the $name the old place of the picture is clear"
    else
      fail "after the $name the picture is left at its old place $old_x,$old_y"
    fi
  fi
}

case_resize() {
  locate_window
  local old_x=$video_x old_y=$video_y
  xdotool windowsize "$main_window" $((win_w + 260)) $((win_h + 60))
  poll 10 window_settled
  if [ "$cw" -ne $((900 + 260)) ]; then
    fail "the window was not resized (client area ${cw}x$ch)"
    return
  fi
  check_after resize "$old_x" "$old_y"
}

# The title bar's middle, on the screen: from the frame the window manager
# put around the window.
title_bar() {
  local extents l r t
  extents=$(xprop -id "$main_window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r l r t _ <<<"$extents"
  echo "$((win_x + win_w / 2)) $((win_y - t / 2))"
}

case_maximise() {
  if [ -z "$window_manager" ]; then
    skip "maximise and restore: no window manager to do it"
    return
  fi
  locate_window
  local before="$win_x $win_y $win_w $win_h" old_x=$video_x old_y=$video_y
  # A double click on the title bar maximises (Openbox's default).
  xdotool mousemove $(title_bar) click --repeat 2 --delay 80 1
  poll 10 window_settled
  if [ "$win_w $win_h" = "${before#* * }" ]; then
    fail "the window was not maximised"
    return
  fi
  check_after maximise "$old_x" "$old_y"
  old_x=$video_x old_y=$video_y
  xdotool mousemove $(title_bar) click --repeat 2 --delay 80 1
  poll 10 window_settled
  if [ "$win_w $win_h" != "${before#* * }" ]; then
    fail "the window did not come back to its size ($win_w x $win_h, was ${before#* * })"
  fi
  check_after restore "$old_x" "$old_y"
}

# The window manager cannot make the window smaller than the program's
# minimum: asked for far less, it gets exactly the minimum.
case_minimum_size() {
  locate_window
  xdotool windowsize "$main_window" 300 200
  poll 10 window_settled
  if [ "$cw" -eq "$min_cw" ] && [ "$ch" -eq "$min_ch" ]; then
    pass "asked for 300 x 200, the window holds its minimum client area ${cw}x$ch"
  else
    fail "asked for 300 x 200, the client area is ${cw}x$ch (the minimum is ${min_cw}x$min_ch)"
  fi
  if [ -n "$window_manager" ]; then
    # As the user does it: Alt and the right button drag the corner nearest
    # the pointer (Openbox's default).
    xdotool windowsize "$main_window" 900 $((620 + menu_h))
    poll 10 window_settled
    local from_x=$((win_x + win_w - 20)) from_y=$((win_y + win_h - 20))
    xdotool mousemove "$from_x" "$from_y" keydown alt mousedown 3
    xdotool mousemove $((from_x - 100)) $((from_y - 100)) sleep 0.2 mousemove $((from_x - 400)) $((from_y - 400))
    xdotool sleep 0.2 mouseup 3 keyup alt
    poll 10 window_settled
    if [ "$cw" -eq "$min_cw" ] && [ "$ch" -eq "$min_ch" ]; then
      pass "dragged smaller with the window manager, the window holds its minimum ${cw}x$ch"
    else
      fail "dragged smaller with the window manager, the client area is ${cw}x$ch (the minimum is ${min_cw}x$min_ch)"
    fi
  fi
  if poll 10 picture_fills minimum; then
    pass "at the minimum size the picture fills its rectangle"
  else
    fail "at the minimum size the picture is not in its rectangle:$picture_misses"
  fi
  cue_box_clear minimum || fail "at the minimum size something covers the cue box"
}

# Another window opened over the program's stays below it.
case_always_on_top() {
  if [ -z "$window_manager" ]; then
    skip "always on top: no window manager to keep it"
    return
  fi
  locate_window
  local area="$cx $cy 440 60" before
  shot before-other
  before=$(fingerprint before-other $area)
  xlogo -geometry 500x400+$((cx + 20))+$((cy - 30)) &
  other_pid=$!
  if ! poll 10 window_shown xlogo; then
    fail "the other window did not open"
    return
  fi
  sleep 1
  shot other-window
  if [ "$(fingerprint other-window $area)" = "$before" ]; then
    pass "another window opened over it stays below the program's"
  else
    fail "another window covers the program's"
  fi
  kill "$other_pid"
  wait "$other_pid" 2>/dev/null
  other_pid=""
  poll 5 main_has_focus || xdotool mousemove $((cx + 50)) $((cy + 60)) click 1
}

# "About Velta..." is on the window menu, under the button at the right end of
# the menu bar and on the menu bar's context menu (Alt+Space is the window
# manager's on most desktops).
case_about() {
  locate_window
  local bar_y=$((cy - menu_h / 2)) way
  for way in "button $((cx + cw - 10)) 1" "context-menu $((cx + cw / 2)) 3"; do
    local name x button
    read -r name x button <<<"$way"
    xdotool mousemove "$x" "$bar_y" click "$button"
    sleep 0.5
    xdotool key a
    if poll 10 window_shown "About Velta"; then
      shot "about-$name"
      pass "About opens from the menu bar's $name"
      xdotool key Return
      poll 10 window_gone "About Velta" || fail "the About box did not close"
      poll 5 main_has_focus || fail "the main window did not get the keyboard back after the About box"
    else
      shot "about-$name"
      fail "About did not open from the menu bar's $name"
      xdotool key Escape
    fi
  done
}

# Close with Alt+F4: the program ends and writes its settings, with the
# window's last place.
case_close() {
  locate_window
  local wl=$((cx - inset_left)) wt=$((cy - inset_top)) wr=$((cx + cw + inset_right)) wb=$((cy + ch + inset_bottom))
  xdotool key alt+F4
  exited() { ! kill -0 "$pid" 2>/dev/null; }
  if poll 15 exited; then
    wait "$pid"
    local status=$?
    if [ "$status" -eq 0 ]; then pass "Alt+F4 closed the program"; else fail "the program ended with $status"; fi
  else
    fail "the program did not end after Alt+F4"
    kill "$pid" 2>/dev/null
  fi
  pid=""
  local settings=$config/Velta/velta.ini
  cp "$settings" "$artifacts/velta.ini" 2>/dev/null
  expect_setting() {
    if grep -qxF "$1" "$settings"; then pass "settings: $1"; else fail "settings: no line $1"; fi
  }
  expect_setting "LastTextPath=$cues"
  expect_setting "WinPosLeft=$wl"
  expect_setting "WinPosTop=$wt"
  expect_setting "WinPosRight=$wr"
  expect_setting "WinPosBottom=$wb"
  expect_setting "CntDwnSel=0"
  [ -n "$movie" ] && expect_setting "LastMoviePath=$movie"
}

# ---- the run ---------------------------------------------------------------------

CASES=(
  case_start
  case_open_cues
)
[ -n "$movie" ] && CASES+=(case_open_movie case_movie_status)
CASES+=(
  case_step_keys
  case_keys_everywhere
  case_run
)
[ -n "$movie" ] && CASES+=(case_resize case_maximise case_minimum_size)
CASES+=(
  case_about
  case_always_on_top
  case_close
)

# VELTA_E2E_CASES="case_start case_open_cues ..." runs only those, while
# working on them.
[ -n "${VELTA_E2E_CASES:-}" ] && read -r -a CASES <<<"$VELTA_E2E_CASES"

start_window_manager
for c in "${CASES[@]}"; do
  echo "# ${c#case_}"
  "$c"
done

echo "screenshots in $artifacts"
echo "$failures failed"
[ "$failures" -eq 0 ]
