// Fuzzes property-list reading; whatever reads must write and read back as the same map.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::VariantMap map{{"untouched", true}};
    std::string error;
    if (!eng::PropertyList::parse(text, map, &error)) {
        // A refused text gives no partial map, and says why.
        if (!map.empty() || error.empty())
            std::abort();
        return 0;
    }
    // Written and read again, the map is the same, and so is its text.
    const std::string written = eng::PropertyList::serialise(map);
    eng::VariantMap reread;
    if (!eng::PropertyList::parse(written, reread) || reread != map)
        std::abort();
    if (eng::PropertyList::serialise(reread) != written)
        std::abort();
    return 0;
}
