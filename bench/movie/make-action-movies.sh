#!/bin/sh
# Makes the production-sized movies the action benchmark opens: 1080p25 and
# 2160p25 H.264 with one key frame in 10 s (B-frames, AAC sound), and 1080p25
# ProRes 422 Proxy in a MOV (PCM sound).
#   make-action-movies.sh OUTDIR
set -eu
out=$1
mkdir -p "$out"
cd "$out"
ff() { ffmpeg -nostdin -v error -y "$@"; }
ff -f lavfi -i testsrc2=size=1920x1080:rate=25:duration=20 -f lavfi -i sine=frequency=440:sample_rate=48000:duration=20 \
   -c:v libx264 -preset ultrafast -bf 2 -g 250 -pix_fmt yuv420p -c:a aac -shortest action-h264-1080p.mp4
ff -f lavfi -i testsrc2=size=1920x1080:rate=25:duration=8 -f lavfi -i sine=frequency=440:sample_rate=48000:duration=8 \
   -c:v prores_ks -profile:v 0 -c:a pcm_s16le -shortest action-prores-1080p.mov
ff -f lavfi -i testsrc2=size=3840x2160:rate=25:duration=20 -f lavfi -i sine=frequency=440:sample_rate=48000:duration=20 \
   -c:v libx264 -preset ultrafast -bf 2 -g 250 -pix_fmt yuv420p -c:a aac -shortest action-h264-2160p.mp4
touch action-movies-made
