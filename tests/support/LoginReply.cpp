// The good login reply of the tests.
#include "support/LoginReply.h"

namespace testing_support {

// Builds the reply anew on each call and returns it by value, so a test can change its own copy
// without touching another's. Packs and share texts are nested maps looked up by key, while the
// level preferences are a list, where the position tells which sub-level an entry belongs to.
eng::VariantMap goodLoginReply() {
    const eng::VariantMap facebookShare{
        {"link", "https://example.test/play"},
        {"name", "Around the world"},
        {"caption", "Patience in country"},
        {"description", "I sailed on in country!"},
        {"picture", "https://example.test/share.png"},
    };
    // Whole amounts are stored as integers and the coefficients as doubles; the preferences skip
    // complexity 3, so position and complexity differ from the third entry on.
    return {
        {"status", "OK"},
        {"session_token", "tok-42"},
        {"pick_interval", 20},
        {"start_coins", 150},
        {"undo_coeff", 0.5},
        {"pick_coins", 7.5},
        {"daily_coeff", 1.5},
        {"rewarded_video_coins", 30},
        {"coins_coeff", 2.7},
        {"coins_packs", eng::VariantMap{{"coins_pack1", 100}, {"coins_pack3", 500}}},
        {"level_preferences",
         eng::VariantList{eng::VariantMap{{"cost", 10}, {"min_complexity", 1}},
                          eng::VariantMap{{"cost", 15}, {"min_complexity", 2}},
                          eng::VariantMap{{"cost", 20}, {"min_complexity", 4}}}},
        {"facebook_url", "https://facebook.test/voyage"},
        {"twitter_url", "https://twitter.test/voyage"},
        {"instagram_url", "https://instagram.test/voyage"},
        {"fb_share_params", facebookShare},
        {"tw_share_params",
         eng::VariantMap{{"text", "Sailing through country"}, {"picture", "tw.png"}}},
    };
}

}  // namespace testing_support
