// Result records of the database layer.
#include "model/DatabaseResult.h"

#include "model/DatabaseRow.h"

namespace {

// Holds the outcome of a statement in a record that owns its texts: column names and types come in
// as C pointers, are copied into strings, and go out again as pointers into those copies. The rows
// stay bare pointers. The short create calls the full one with empty lists. A null name or type
// becomes "", whereas a null message is kept apart from an empty one by a flag.
std::vector<std::string> copiesOf(const std::vector<const char*>& texts) {
    std::vector<std::string> copies;
    copies.reserve(texts.size());
    for (const char* text : texts) {
        copies.emplace_back(text != nullptr ? text : "");
    }
    return copies;
}

std::vector<const char*> pointersInto(const std::vector<std::string>& texts) {
    std::vector<const char*> pointers;
    pointers.reserve(texts.size());
    // The reference matters: a by-value loop variable would leave pointers into strings destroyed
    // after each pass.
    for (const std::string& text : texts) {
        pointers.push_back(text.c_str());
    }
    return pointers;
}

}  // namespace

DatabaseResult* DatabaseResult::create(int code, const char* message) {
    return create(code, message, {}, {}, {});
}

DatabaseResult* DatabaseResult::create(int code, const char* message,
                                       const std::vector<const char*>& names,
                                       const std::vector<const char*>& types,
                                       std::vector<DatabaseRow*> rows) {
    DatabaseResult* result = eng::createAutoreleased<DatabaseResult>();
    if (result == nullptr) {
        return nullptr;
    }
    result->code_ = code;
    result->hasMessage_ = message != nullptr;
    result->message_ = message != nullptr ? message : "";
    result->names_ = copiesOf(names);
    result->types_ = copiesOf(types);
    result->rows_ = std::move(rows);
    return result;
}

std::vector<const char*> DatabaseResult::getColumnNames() const {
    return pointersInto(names_);
}

std::vector<const char*> DatabaseResult::getColumnTypes() const {
    return pointersInto(types_);
}

DatabaseRow* DatabaseResult::rowAtIndex(int index) const {
    // With three rows, 0 to 2 pass; -1 has to stop here because the cast below would turn it into
    // a huge index.
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return rows_[static_cast<std::size_t>(index)];
}
