#!/bin/sh
# Makes the production formats the seek benchmark compares with mpv: long-GOP
# H.264 at 1080p25, 1080p 23.976 and 2160p25, HEVC, ProRes 422 Proxy, DNxHD,
# VP9 in WebM, MPEG-2 in a program and a transport stream, and variable-rate
# H.264. Picture only: a seek's cost is the picture's.
#   make-seek-movies.sh OUTDIR
set -eu
out=$1
mkdir -p "$out"
cd "$out"
ff() { ffmpeg -nostdin -v error -y "$@"; }
src() { echo "testsrc2=size=$1:rate=$2:duration=$3"; }
ff -f lavfi -i "$(src 1920x1080 25 20)" -c:v libx264 -preset ultrafast -bf 2 -g 250 -pix_fmt yuv420p seek-h264-1080p25.mp4
ff -f lavfi -i "$(src 1920x1080 24000/1001 20)" -c:v libx264 -preset ultrafast -bf 2 -g 240 -pix_fmt yuv420p \
   seek-h264-1080p23976.mp4
ff -f lavfi -i "$(src 1920x1080 25 20)" -c:v libx265 -preset ultrafast -x265-params keyint=250:log-level=error \
   -tag:v hvc1 -pix_fmt yuv420p seek-hevc-1080p25.mp4
ff -f lavfi -i "$(src 3840x2160 25 10)" -c:v libx264 -preset ultrafast -bf 2 -g 250 -pix_fmt yuv420p seek-h264-2160p25.mp4
ff -f lavfi -i "$(src 1920x1080 25 10)" -c:v prores_ks -profile:v 0 seek-prores-1080p25.mov
ff -f lavfi -i "$(src 1920x1080 25 10)" -c:v dnxhd -b:v 36M -pix_fmt yuv422p seek-dnxhd-1080p25.mov
ff -f lavfi -i "$(src 1280x720 25 10)" -c:v libvpx-vp9 -deadline realtime -cpu-used 8 -g 250 seek-vp9-720p25.webm
ff -f lavfi -i "$(src 720x576 25 10)" -c:v mpeg2video -b:v 6M -g 12 -bf 2 -flags +ilme+ildct -f vob seek-mpeg2-576i.mpg
ff -f lavfi -i "$(src 720x576 25 10)" -c:v mpeg2video -b:v 6M -g 12 -bf 2 -flags +ilme+ildct -f mpegts seek-mpeg2-576i.ts
# Frames of 40, 40 and 60 ms in turn: no nominal rate fits.
ff -f lavfi -i "$(src 1920x1080 25 20)" -vf "settb=1/1000,setpts='(N*40+20*floor(N/3))/1000/TB'" \
   -fps_mode passthrough -enc_time_base 1:1000 -c:v libx264 -preset ultrafast -bf 2 -g 250 -pix_fmt yuv420p \
   -video_track_timescale 1000 seek-h264-1080p-vfr.mp4
touch seek-movies-made
