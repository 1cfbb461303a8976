#!/bin/sh
# Makes the movie the end-to-end test opens, with GStreamer's own tools:
#   make-e2e-movie.sh OUTFILE
# 640 x 360 (16:9, so the pane is fitted less high than the movie box), 10 s
# at 25 fps, MJPEG in AVI, no sound. A dark grey picture with a coloured box
# in each corner and one in the middle, so that screenshots can tell where
# the picture's edges and centre are drawn, and the movie's time written
# between the bottom boxes, so that they can tell whether it plays:
#   red     green
#       magenta
#   blue    white
set -eu
out=$1
box() {  # box PATTERN [PROPERTIES]: a 64 x 36 box for the compositor
  echo "videotestsrc num-buffers=250 pattern=$1 ${2:-} ! video/x-raw,width=64,height=36,framerate=25/1"
}
# shellcheck disable=SC2046
gst-launch-1.0 -q \
  compositor name=mix background=black \
    sink_1::xpos=0 sink_1::ypos=0 sink_2::xpos=576 sink_2::ypos=0 \
    sink_3::xpos=0 sink_3::ypos=324 sink_4::xpos=576 sink_4::ypos=324 \
    sink_5::xpos=288 sink_5::ypos=162 \
  ! video/x-raw,width=640,height=360,framerate=25/1 \
  ! timeoverlay time-mode=buffer-time halignment=center valignment=bottom font-desc="Sans 28" \
  ! videoconvert ! video/x-raw,format=I420 ! jpegenc ! avimux ! filesink location="$out" \
  videotestsrc num-buffers=250 pattern=solid-color foreground-color=0xff303030 \
    ! video/x-raw,width=640,height=360,framerate=25/1 ! mix.sink_0 \
  $(box red) ! mix.sink_1 \
  $(box green) ! mix.sink_2 \
  $(box blue) ! mix.sink_3 \
  $(box white) ! mix.sink_4 \
  $(box solid-color foreground-color=0xffff00ff) ! mix.sink_5 \
  >/dev/null
