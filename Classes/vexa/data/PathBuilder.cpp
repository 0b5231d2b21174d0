// Building paths piece by piece.
#include "vexa/data/PathBuilder.h"

#include <new>

namespace vexa::data {

PathBuilder::PathBuilder(const std::string& path) : path_(path) {}

PathBuilder* PathBuilder::create(const std::string& path) {
    // The nothrow form gives null instead of throwing, which the check below relies on.
    PathBuilder* builder = new (std::nothrow) PathBuilder(path);
    if (builder != nullptr)
        builder->autorelease();
    return builder;
}

PathBuilder* PathBuilder::append(const std::string& piece) {
    // The separator goes in front of the piece even when the path is empty:
    // create("")->append("a") builds "/a".
    path_ += separator_ + piece;
    return this;
}

PathBuilder* PathBuilder::setSeprator(const std::string& separator) {
    separator_ = separator;
    return this;
}

}  // namespace vexa::data
