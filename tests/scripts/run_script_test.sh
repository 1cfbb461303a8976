#!/usr/bin/env bash
# run_script_test.sh SOURCE_DIR SCRATCH
#
# ./scripts/run on a machine without a display: it installs what is missing
# and builds first, then prints advice, and the advice works on the machine
# as it is: first with a PATH that has no xvfb-run, then with one that has it.
# Each piece of advice is followed: the program it starts must say how to
# stop it, and stop on that signal with its settings written.
#
# Runs the sanitized build (VELTA_FLAVOUR=test), which the test suite has
# just built, so the build step finds little or nothing to do.
set -u
source_dir=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/bin" "$scratch/config"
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
    sleep 0.2
  done
}

# A PATH with every command of this machine except xvfb-run.
for dir in /usr/local/bin /usr/bin /bin /usr/sbin /sbin; do
  [ -d "$dir" ] || continue
  for command in "$dir"/*; do
    name=${command##*/}
    [ "$name" = xvfb-run ] && continue
    [ -e "$scratch/bin/$name" ] || ln -s "$command" "$scratch/bin/$name"
  done
done

export VELTA_FLAVOUR=test
export XDG_CONFIG_HOME=$scratch/config
export ASAN_OPTIONS=detect_leaks=0
cd "$source_dir"

# advice PATH: runs ./scripts/run without a display; prints the advice lines.
run_without_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$1" ./scripts/run >"$scratch/out" 2>"$scratch/err"
}

# stop_everything PID: ends a started command and what it started (xvfb-run
# ends its Xvfb when it ends normally, so it gets TERM first).
stop_everything() {
  local child
  for child in $(ps -o pid= --ppid "$1"); do kill -KILL "$child" 2>/dev/null; done
  kill -TERM "$1" 2>/dev/null
  sleep 2
  kill -KILL "$1" 2>/dev/null
}

# follow LABEL SIGNAL COMMAND...: starts the advised command, waits for the
# program's notice, sends SIGNAL to the pid it names, and checks the end.
follow() {
  local label=$1 signal=$2
  shift 2
  rm -f "$XDG_CONFIG_HOME/Velta/velta.ini" "$scratch/follow.err"
  "$@" >/dev/null 2>"$scratch/follow.err" &
  local runner=$!
  named_pid() { sed -n 's/.*kill \([0-9][0-9]*\).*/\1/p' "$scratch/follow.err" | head -1; }
  pid_named() { [ -n "$(named_pid)" ]; }
  if ! poll 60 pid_named; then
    fail "$label: the program never said how to stop it: $(cat "$scratch/follow.err")"
    stop_everything "$runner"
    return
  fi
  pass "$label: the program says which display it is on and how to stop it"
  kill "-$signal" "$(named_pid)"
  runner_gone() { ! kill -0 "$runner" 2>/dev/null; }
  if poll 60 runner_gone; then
    wait "$runner"
    local status=$?
    [ "$status" -eq 0 ] && pass "$label: SIG$signal closed it" || fail "$label: it ended with $status after SIG$signal"
  else
    fail "$label: still running after SIG$signal"
    stop_everything "$runner"
  fi
  if grep -q '^FPSSel=' "$XDG_CONFIG_HOME/Velta/velta.ini" 2>/dev/null; then
    pass "$label: the settings were written"
  else
    fail "$label: no settings written"
  fi
}

# ---- no xvfb-run ----
run_without_display "$scratch/bin"
status=$?
[ "$status" -eq 2 ] && pass "without a display scripts/run ends with 2" || fail "scripts/run ended with $status"
if grep -q "ninja" "$scratch/out"; then
  pass "it built before it looked for a display"
else
  fail "no build output before the advice: $(cat "$scratch/out")"
fi
if grep -q "xvfb-run -a ./scripts/run\$" "$scratch/err" && ! grep -q "apt-get install" "$scratch/err"; then
  fail "without xvfb-run it still advises running under it: $(cat "$scratch/err")"
fi
advice=$(grep -o 'QT_QPA_PLATFORM=offscreen ./scripts/run' "$scratch/err")
if [ -n "$advice" ] && grep -q "apt-get install xvfb" "$scratch/err"; then
  pass "without xvfb-run it says how to install it, or how to run with no display at all"
  follow "offscreen" INT env -u DISPLAY -u WAYLAND_DISPLAY PATH="$scratch/bin" QT_QPA_PLATFORM=offscreen ./scripts/run
else
  fail "no advice that works without xvfb-run: $(cat "$scratch/err")"
fi

# ---- with xvfb-run ----
if command -v xvfb-run >/dev/null 2>&1; then
  run_without_display "$PATH"
  if grep -q '^  xvfb-run -a ./scripts/run$' "$scratch/err"; then
    pass "with xvfb-run installed it advises xvfb-run -a ./scripts/run"
    follow "xvfb-run" TERM env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM xvfb-run -a ./scripts/run
  else
    fail "with xvfb-run installed, the advice is: $(cat "$scratch/err")"
  fi
fi

[ "$failures" -eq 0 ]
