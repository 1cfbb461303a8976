// Audio attenuation (hundredths of a decibel, 0 down to -10000) as the
// amplitude factor GStreamer's volume element takes.
#pragma once

constexpr long kFullVolume = 0;
constexpr long kSilence = -10000;

// 10^(attenuation / 2000): -600 (6 dB down) gives about 0.501, -2000 gives
// 0.1. -10000 is silence and gives exactly 0.
double AmplitudeFromAttenuation(long attenuation);
