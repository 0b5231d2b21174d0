// Puts the Graph-request bridge back as it is at load, for tests that count codes from 1.
#pragma once

namespace testing_support {

// No code issued, no completion waiting, no request executing.
void forgetGraphRequests();

}  // namespace testing_support
