// Puts the Facebook dialog bridges back as they are at load, for tests that count codes.
#pragma once

namespace testing_support {

// Forgets every shown web dialog and every waiting completion, and restarts both bridges'
// request codes, so the next web dialog and the next share dialog each get code 1.
void forgetPendingFacebookDialogs();

}  // namespace testing_support
