// Writes mono 16-bit PCM sound as a WAV file, the one format every build of the mixer reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct PcmClip {
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;  // one channel

    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// The whole file: the RIFF header, the format and the samples, little-endian.
std::vector<std::uint8_t> wavBytes(const PcmClip& clip);
// Writes `clip` to `path`, replacing any file there; throws std::runtime_error on failure.
void writeWav(const PcmClip& clip, const std::string& path);

}  // namespace assetgen
