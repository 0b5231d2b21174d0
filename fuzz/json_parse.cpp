// Fuzzes JSON reading; whatever reads must write and read back as the same value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vexa/utils/JsonUtils.h"
#include "vexa/utils/ValueJsonStringVisitor.h"

namespace {

using eng::Variant;
using eng::VariantType;

// Doubles are written with 16 decimals, so they come back rounded to that and within the
// reader's own rounding; every other value must come back exactly.
bool sameDouble(double written, double read) {
    // The fixed part covers rounding at the last decimal: 1e-20 may come back as 0. The relative
    // part covers large values: 1000 may be off by about 1e-9. A NaN on either side compares false
    // and so counts as different.
    return std::fabs(written - read) <= 1e-16 + std::fabs(written) * 1e-12;
}

bool sameValue(const Variant& written, const Variant& read) {
    // The type must survive as well: a number that comes back as another type fails even if it is
    // equal.
    if (written.type() != read.type())
        return false;
    switch (written.type()) {
        case VariantType::Double:
            return sameDouble(written.asDouble(), read.asDouble());
        case VariantType::Array: {
            const eng::VariantList& a = written.asList();
            const eng::VariantList& b = read.asList();
            if (a.size() != b.size())
                return false;
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (!sameValue(a[i], b[i]))
                    return false;
            }
            return true;
        }
        case VariantType::Map: {
            const eng::VariantMap& a = written.asMap();
            const eng::VariantMap& b = read.asMap();
            if (a.size() != b.size())
                return false;
            // The sizes are equal here, so j cannot run past its end. Walking in step relies on
            // equal maps giving their keys in the same order.
            for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
                if (i->first != j->first || !sameValue(i->second, j->second))
                    return false;
            }
            return true;
        }
        default:
            return written == read;
    }
}

// toJsonString is used for maps and lists; a text whose root is a single value goes through the
// visitor.
std::string written(const Variant& value) {
    switch (value.type()) {
        case VariantType::Map:
            return vexa::utils::JsonUtils::toJsonString(value.asMap());
        case VariantType::Array:
            return vexa::utils::JsonUtils::toJsonString(value.asList());
        default:
            return vexa::utils::ValueJsonStringVisitor::visit(value);
    }
}

}  // namespace

// Gives the same text to both forms of parse, which must agree on whether it is valid, then writes
// the value and reads it back. A broken rule ends in std::abort, which the fuzzer records as a
// crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool ok = false;
    const Variant value = vexa::utils::JsonUtils::parse(text, &ok);
    // The marker entry shows whether parse touched the map.
    eng::VariantMap out{{"untouched", true}};
    const bool mapOk = vexa::utils::JsonUtils::parse(text, out);
    if (mapOk != ok)
        std::abort();
    if (!ok) {
        // A failed parse must return null and leave the map as it was.
        if (!value.isNull() || out.size() != 1)
            std::abort();
        return 0;
    }
    const bool outReplaced = value.type() == VariantType::Map;
    // A root that is not a map still counts as success but must leave the map alone: after "[1]"
    // the marker is still there, while after "{}" the map must be empty.
    if (outReplaced ? Variant(out) != value : out.size() != 1 || !out.count("untouched")) {
        std::abort();
    }

    bool rereadOk = false;
    const Variant reread = vexa::utils::JsonUtils::parse(written(value), &rereadOk);
    // Values are compared, not texts, since the input's spacing and number forms need not come
    // back.
    if (!rereadOk || !sameValue(value, reread))
        std::abort();
    return 0;
}
