// Joins path pieces with a separator, "/" unless told otherwise.
#pragma once

#include <string>

#include "engine/base/Object.h"

namespace vexa::data {

// create("a")->append("b") builds "a/b"; after setSeprator(".") a further append("c") gives
// "a/b.c". Main thread only.
class PathBuilder : public eng::Object {
  public:
    explicit PathBuilder(const std::string& path);

    // A new autoreleased builder starting with `path`; null when memory is exhausted.
    static PathBuilder* create(const std::string& path);

    // Adds the separator, then `piece`.
    PathBuilder* append(const std::string& piece);
    // Replaces the separator used by later appends.
    PathBuilder* setSeprator(const std::string& separator);
    const std::string& build() const { return path_; }

  private:
    std::string path_;
    std::string separator_ = "/";
};

}  // namespace vexa::data
