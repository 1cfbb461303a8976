#!/usr/bin/env bash
# velta_wayland.sh VELTA ARTIFACTS
#
# Starts the real program in a Wayland session that has XWayland, as Debian's
# GNOME desktop gives it: Weston without a screen (its headless backend) with
# Xwayland, WAYLAND_DISPLAY, DISPLAY and XDG_SESSION_TYPE=wayland set, and
# QT_QPA_PLATFORM unset. The movie pane needs X11 windows, so the program must
# run on XWayland: its window appears on the X display. Then the same with
# QT_QPA_PLATFORM=wayland: the user's choice is kept, and no window of the
# program appears on the X display (which also shows that Qt would otherwise
# have chosen Wayland, so the first check means something).
set -u

velta=$1
artifacts=$2
mkdir -p "$artifacts"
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

session=$(mktemp -d)
chmod 700 "$session"
cleanup() {
  [ -n "${velta_pid:-}" ] && kill "$velta_pid" 2>/dev/null
  [ -n "${weston_pid:-}" ] && kill "$weston_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$session"
}
trap cleanup EXIT

# Xwayland listens on an X socket in /tmp/.X11-unix.
mkdir -p /tmp/.X11-unix 2>/dev/null && chmod 1777 /tmp/.X11-unix 2>/dev/null
export XDG_RUNTIME_DIR=$session
socket=velta-wayland-$$
weston --backend=headless-backend.so --xwayland --socket="$socket" --idle-time=0 \
  >"$artifacts/weston.log" 2>&1 &
weston_pid=$!
x_display() { grep -o 'xserver listening on display :[0-9]*' "$artifacts/weston.log" | grep -o ':[0-9]*$'; }
if ! poll 20 test -S "$session/$socket" || ! poll 20 x_display >/dev/null; then
  echo "skip - Weston with Xwayland did not start here (see $artifacts/weston.log)"
  exit 0
fi
display=$(x_display)
pass "Weston runs without a screen with Xwayland on $display"

export WAYLAND_DISPLAY=$socket DISPLAY=$display XDG_SESSION_TYPE=wayland
export XDG_CONFIG_HOME=$session/config
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}:detect_leaks=0
export GST_GL_WINDOW=x11
unset QT_QPA_PLATFORM

x_window_shown() { [ -n "$(xdotool search --name '^Velta$' 2>/dev/null | head -1)" ]; }
running() { kill -0 "$velta_pid" 2>/dev/null; }

# start_velta LOG [PLATFORM]: the program in the session, QT_QPA_PLATFORM as given.
start_velta() {
  if [ -n "${2:-}" ]; then
    QT_QPA_PLATFORM=$2 "$velta" >"$artifacts/$1" 2>&1 &
  else
    "$velta" >"$artifacts/$1" 2>&1 &
  fi
  velta_pid=$!
}
stop_velta() {
  kill "$velta_pid" 2>/dev/null
  wait "$velta_pid" 2>/dev/null
  velta_pid=""
}

start_velta velta.log
if poll 30 x_window_shown; then
  pass "with XWayland there, the program's window is on the X display"
else
  fail "the program's window did not appear on XWayland's display (see $artifacts/velta.log)"
fi
stop_velta

start_velta velta-wayland.log wayland
# Given the time the first start took to show its window, and more.
sleep 5
if ! running; then
  fail "the program did not run on Wayland when asked to (see $artifacts/velta-wayland.log)"
elif x_window_shown; then
  fail "asked for Wayland, the program still opened its window on the X display"
else
  pass "asked for Wayland with QT_QPA_PLATFORM, the program runs there (no window on the X display)"
fi
stop_velta

echo "$failures failed"
[ "$failures" -eq 0 ]
