// Splitting and joining texts, and numbers as text, for the in-house library.
#pragma once

#include <list>
#include <string>
#include <vector>

namespace vexa::utils {

// Static functions only.
class VXStringUtils {
  public:
    VXStringUtils() = delete;

    // The pieces between occurrences of `separator`, in order, always including the piece after
    // the last one: n occurrences give n + 1 pieces, empty ones kept ("a/b/" gives "a", "b",
    // ""; "" gives one empty piece). An empty separator splits nothing: the whole text.
    static std::vector<std::string> split(const std::string& text, const std::string& separator);

    // The elements with `separator` between neighbours; "" for no elements.
    static std::string join(const std::vector<std::string>& pieces, const std::string& separator);
    static std::string join(const std::list<std::string>& pieces, const std::string& separator);

    // Decimal text.
    static std::string toString(int value);
    static std::string toString(long value);
    // Fixed-point text with 7 digits after the point (1.5 gives "1.5000000").
    static std::string toString(float value);
    // Fixed-point text with 16 digits after the point.
    static std::string toString(double value);
    // "1" or "0".
    static std::string toString(bool value);
};

}  // namespace vexa::utils
