#!/bin/sh
# Makes the 10-minute movie the run benchmark plays: 320x240 at 25 fps with a
# frame counter (hh:mm:ss:ff) burnt in, H.264 with a key frame every second,
# and a 44.1 kHz stereo tick as its sound.
#   make-run-movie.sh OUTDIR
set -eu
out=$1
mkdir -p "$out"
cd "$out"
gst-launch-1.0 -q \
  videotestsrc num-buffers=15000 pattern=smpte ! video/x-raw,width=320,height=240,framerate=25/1 \
  ! timecodestamper ! timeoverlay time-mode=time-code ! videoconvert ! video/x-raw,format=I420 \
  ! x264enc key-int-max=25 speed-preset=ultrafast ! h264parse ! mp4mux name=m ! filesink location=run10min.mp4 \
  audiotestsrc num-buffers=26460 samplesperbuffer=1000 wave=ticks ! audio/x-raw,rate=44100,channels=2 \
  ! audioconvert ! avenc_aac ! aacparse ! m. >/dev/null
touch run-movie-made
