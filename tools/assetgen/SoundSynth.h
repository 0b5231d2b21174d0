// Generated sounds for the asset tree: each voice built from tones and filtered noise.
#pragma once

#include "assetgen/Manifest.h"
#include "assetgen/WavWriter.h"

namespace assetgen {

// The clip of `sound`; the same sound always gives the same samples. Effects last at most a
// second; the looping voices (riffle, hum, creak, tune) end where they begin, so that they loop
// without a click.
PcmClip synthesize(const Sound& sound);

}  // namespace assetgen
