// Conversions between the players' units (seconds, frames per second, a
// volume level of 0..10000) and the pipeline's (100-ns units, hundredths of a
// decibel). Every conversion to an integer truncates toward zero; nothing is
// rounded. Inputs that have no integer value (NaN, infinities, values past
// the 64-bit range) give 0 or the nearest limit instead of undefined results.
#pragma once

#include "platform/media/MediaTypes.h"

// The windowless player: trunc(seconds x 10 000 000).
// 1.0009765625 s -> 10 009 765.
REFERENCE_TIME WindowlessTimeFromSeconds(double seconds);

// The windowed player seeks in whole milliseconds: trunc(seconds x 1000) x 10 000.
// 1.0009765625 s -> 1000 ms -> 10 000 000.
constexpr REFERENCE_TIME kUnitsPerMillisecond = 10'000;
REFERENCE_TIME WindowedTimeFromSeconds(double seconds);

// Positions of both players and the windowless duration, at millisecond
// resolution: trunc(t / 10 000) / 1000. 12 349 999 -> 1.234 s.
double SecondsFromTime(REFERENCE_TIME time);

// The windowed player's duration, at full resolution: t / 10 000 000.
double ExactSecondsFromTime(REFERENCE_TIME time);

// 1 / d for a frame duration d of 0.001 s to 1 s; 0 (no rate known) otherwise.
double FrameRateFromDuration(double seconds);

// The windowless player cuts the frame duration to whole milliseconds before
// inverting it: 40 ms -> 25; 33.3667 ms -> 33 ms -> 30.303.
double FrameRateFromAvgTimePerFrame(REFERENCE_TIME avgTimePerFrame);

// A stream's own rate as a fraction (30000/1001 -> 29.97003): exact, so that
// NTSC and film rates read 29.97 and 23.976 rather than a rate recomputed from
// a frame duration cut to whole units. Same range rule as a frame duration:
// 1 to 1000 frames per second, otherwise 0 (no rate known).
double FrameRateFromFraction(int numerator, int denominator);

// trunc(1000 x fourth root of level) - 10000; levels outside 0..10000 count
// as the nearest end. 10000 -> 0, 625 -> -5000, 1 -> -9000, 0 -> -10000.
long AttenuationFromLevel(int level);
