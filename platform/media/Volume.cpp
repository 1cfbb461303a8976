/*
 * Converts a logarithmic attenuation into a linear factor, with a cut-off at silence.
 */
#include "platform/media/Volume.h"

#include <cmath>

double AmplitudeFromAttenuation(long attenuation) {
  // The formula alone would give 0.00001 at -10000, not zero.
  if (attenuation <= kSilence) return 0.0;
  return std::pow(10.0, static_cast<double>(attenuation) / 2000.0);
}
