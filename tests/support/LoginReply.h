// A good reply of the backend's device login, for the tests of the login and its screen.
#pragma once

#include "engine/base/Variant.h"

namespace testing_support {

// Status "OK", the token "tok-42", a chest interval of 20 minutes, 150 start coins, undo
// coefficient 0.5, 7.5 chest coins, daily coefficient 1.5, 30 video coins, win coefficient 2.7,
// two packs ("coins_pack1" 100, "coins_pack3" 500), prices for the first three sub-levels (10,
// 15 and 20 coins at complexities 1, 2 and 4), the three page links and the share texts, whose
// Facebook caption and description and tweet hold the word "country". Each test changes what it
// needs.
eng::VariantMap goodLoginReply();

}  // namespace testing_support
