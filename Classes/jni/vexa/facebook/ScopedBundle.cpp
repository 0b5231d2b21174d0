// Bundles of parameter maps for the dialog bridges.
#include "jni/vexa/facebook/ScopedBundle.h"

#include "engine/platform/JavaMachine.h"
#include "jni/vexa/facebook/Helper.h"
#include "jni/vexa/facebook/JavaCall.h"

namespace vexa {
namespace jni {

ScopedBundle::ScopedBundle(const JavaCall& call, const eng::VariantMap& map) {
    // A platform that lacks the Bundle class gets no call rather than a crash.
    if (!call.ready() || !Helper::jBundleClassID || !Helper::jBundleConstructor)
        return;
    env_ = eng::currentEnv();
    if (env_)
        bundle_ = Helper::valueMap2jBundle(env_, map);
}

ScopedBundle::~ScopedBundle() {
    if (bundle_)
        env_->DeleteLocalRef(bundle_);
}

}  // namespace jni
}  // namespace vexa
