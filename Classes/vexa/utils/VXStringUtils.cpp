// Text splitting and joining, and the text forms of numbers.
#include "vexa/utils/VXStringUtils.h"

#include "engine/base/Variant.h"

namespace vexa::utils {
namespace {

// One body serves the vector and the list overloads, as it needs nothing of the iterators beyond
// comparing, advancing and reading.
template <class Iterator>
std::string joinRange(Iterator begin, Iterator end, const std::string& separator) {
    std::string text;
    for (Iterator it = begin; it != end; ++it) {
        // The separator goes before each element except the first, so none trails: "a" and "b"
        // with "/" give "a/b".
        if (it != begin)
            text += separator;
        text += *it;
    }
    return text;
}

}  // namespace

std::vector<std::string> VXStringUtils::split(const std::string& text,
                                              const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // An empty separator would match at every place without ever moving on.
    if (!separator.empty()) {
        // Later searches begin just past the previous match, so matches never overlap: "aaa" split
        // by "aa" gives "" and then "a".
        for (std::size_t at = text.find(separator); at != std::string::npos;
             at = text.find(separator, start)) {
            pieces.push_back(text.substr(start, at - start));
            start = at + separator.size();
        }
    }
    // After a match at the very end, `start` equals the text's size, which substr accepts and
    // answers with an empty piece. Without a match `start` is still 0, so the whole text becomes
    // the one piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string VXStringUtils::join(const std::vector<std::string>& pieces,
                                const std::string& separator) {
    return joinRange(pieces.begin(), pieces.end(), separator);
}

std::string VXStringUtils::join(const std::list<std::string>& pieces,
                                const std::string& separator) {
    return joinRange(pieces.begin(), pieces.end(), separator);
}

std::string VXStringUtils::toString(int value) {
    return std::to_string(value);
}

std::string VXStringUtils::toString(long value) {
    return std::to_string(value);
}

// The engine value's own text forms are these fixed-point ones.
std::string VXStringUtils::toString(float value) {
    return eng::Variant(value).asString();
}

std::string VXStringUtils::toString(double value) {
    return eng::Variant(value).asString();
}

std::string VXStringUtils::toString(bool value) {
    return value ? "1" : "0";
}

}  // namespace vexa::utils
