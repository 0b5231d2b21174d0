// Typed readers over the text values of one result row.
#include "model/DatabaseRow.h"

#include <climits>
#include <cstdlib>
#include <cstring>

// Keeps one result row as text and converts a value when it is asked for. Readers by name look up
// the index first, and the typed readers end in stringForColumnAtIndex, which does the bounds
// check. An unknown name becomes index -1, then a null text, then 0, false or 0.0. An SQL NULL is
// stored as "", so it reads as 0 too, though its text is not null.
DatabaseRow* DatabaseRow::create(const std::vector<const char*>& values,
                                 const std::vector<const char*>& names) {
    DatabaseRow* row = eng::createAutoreleased<DatabaseRow>();
    if (row == nullptr) {
        return nullptr;
    }
    for (const char* value : values) {
        row->values_.emplace_back(value != nullptr ? value : "");
    }
    for (const char* name : names) {
        row->names_.emplace_back(name != nullptr ? name : "");
    }
    return row;
}

int DatabaseRow::indexForName(const char* name) const {
    if (name == nullptr) {
        return -1;
    }
    // Both sizes bound the search, so a name with no value at its index counts as unknown.
    for (std::size_t i = 0; i < names_.size() && i < values_.size(); ++i) {
        if (names_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int DatabaseRow::intForColumn(const char* name) const {
    return intForColumnAtIndex(indexForName(name));
}

int DatabaseRow::intForColumnAtIndex(int index) const {
    const char* text = stringForColumnAtIndex(index);
    if (text == nullptr) {
        return 0;
    }
    // atoi itself has no defined result past the int range; strtol reports it.
    const long value = std::strtol(text, nullptr, 10);
    // Where long has 64 bits, "3000000000" arrives whole and is cut to 2147483647 here; where it
    // has 32, strtol has already stopped at that limit.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

bool DatabaseRow::boolForColumn(const char* name) const {
    return intForColumn(name) != 0;
}

bool DatabaseRow::boolForColumnAtIndex(int index) const {
    // The leading number decides: "2" is true, while the word "true" has no digits and gives
    // false.
    return intForColumnAtIndex(index) != 0;
}

double DatabaseRow::doubleForColumn(const char* name) const {
    return doubleForColumnAtIndex(indexForName(name));
}

double DatabaseRow::doubleForColumnAtIndex(int index) const {
    const char* text = stringForColumnAtIndex(index);
    return text != nullptr ? std::atof(text) : 0.0;
}

const char* DatabaseRow::stringForColumn(const char* name) const {
    return stringForColumnAtIndex(indexForName(name));
}

const char* DatabaseRow::stringForColumnAtIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= values_.size()) {
        return nullptr;
    }
    return values_[static_cast<std::size_t>(index)].c_str();
}

const char* DatabaseRow::dataForColumn(const char* name) const {
    return stringForColumn(name);
}

const char* DatabaseRow::dataForColumnAtIndex(int index) const {
    return stringForColumnAtIndex(index);
}
