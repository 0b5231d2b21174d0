// WAV output: a RIFF file of one "fmt " chunk (PCM) and one "data" chunk.
#include "assetgen/WavWriter.h"

#include <fstream>
#include <stdexcept>

namespace assetgen {
namespace {

// Builds the complete file in memory and then writes it in one go. The sample count is known
// beforehand, so the sizes in the header are right at once and need no patching afterwards.
// Numbers are split into bytes by shifting, which makes the output independent of the machine's
// byte order.
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
// 12 bytes for the RIFF header, 24 for the format chunk and 8 for the data chunk's tag and size.
constexpr std::uint32_t kHeaderBytes = 44;

class LittleEndian {
  public:
    explicit LittleEndian(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    // Takes only literals of four characters plus the terminator, which is not written; hence the
    // space in "fmt ".
    void tag(const char (&text)[5]) {
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<std::uint8_t>(text[i]));
        }
    }
    void u16(std::uint16_t value) { put(value, 2); }
    void u32(std::uint32_t value) { put(value, 4); }

  private:
    // Lowest byte first: 22050, or 0x5622, as four bytes becomes 22 56 00 00.
    void put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    std::vector<std::uint8_t>& bytes_;
};

}  // namespace

std::vector<std::uint8_t> wavBytes(const PcmClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    const std::uint16_t blockAlign = kChannels * kBitsPerSample / 8;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kHeaderBytes + dataBytes);
    LittleEndian out(bytes);
    out.tag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes.
    out.u32(kHeaderBytes - 8 + dataBytes);
    out.tag("WAVE");
    out.tag("fmt ");
    out.u32(16);
    out.u16(kPcmFormat);
    out.u16(kChannels);
    out.u32(rate);
    out.u32(rate * blockAlign);
    out.u16(blockAlign);
    out.u16(kBitsPerSample);
    out.tag("data");
    out.u32(dataBytes);
    for (std::int16_t sample : clip.samples) {
        out.u16(static_cast<std::uint16_t>(sample));
    }
    return bytes;
}

void writeWav(const PcmClip& clip, const std::string& path) {
    const std::vector<std::uint8_t> bytes = wavBytes(clip);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check after it catches late write errors as
    // well as a failed open.
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace assetgen
