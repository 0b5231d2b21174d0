// Fuzzes Base64 decoding and XXTEA deciphering of arbitrary text, the enciphered store's path.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Base64.h"
#include "engine/base/Xxtea.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const eng::xxtea::Key key = eng::xxtea::keyFromText("4F1C9A7E-2B6D-4E8A-9C3F-7D5B1E0A6C2F");

    // The decoder accepts canonical text only, so what it accepts encodes back to itself.
    if (const auto bytes = eng::base64::decode(text)) {
        if (eng::base64::encode(*bytes) != text)
            std::abort();
        if (const auto plain = eng::xxtea::decrypt(*bytes, key)) {
            if (eng::xxtea::decrypt(eng::xxtea::encrypt(*plain, key), key) != plain)
                std::abort();
        }
    }

    // Any bytes survive both transforms.
    if (eng::base64::decode(eng::base64::encode(text)) != text)
        std::abort();
    const std::string cipher = eng::xxtea::encrypt(text, key);
    if (!text.empty() && eng::xxtea::decrypt(cipher, key) != text)
        std::abort();
    return 0;
}
