// An android.os.Bundle of a value map, made for one call into the platform.
#pragma once

#include <jni.h>

#include "engine/base/Variant.h"

namespace vexa {
namespace jni {

class JavaCall;

// Converts the map with Helper::valueMap2jBundle for `call` and deletes the local reference when
// the guard ends. Null when the call is not ready or the Bundle could not be made; callers then
// skip the call. Create it after the call and let it end before the call does.
class ScopedBundle {
  public:
    ScopedBundle(const JavaCall& call, const eng::VariantMap& map);
    ~ScopedBundle();
    ScopedBundle(const ScopedBundle&) = delete;
    ScopedBundle& operator=(const ScopedBundle&) = delete;

    jobject get() const { return bundle_; }

  private:
    JNIEnv* env_ = nullptr;
    jobject bundle_ = nullptr;
};

}  // namespace jni
}  // namespace vexa
