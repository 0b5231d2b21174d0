// The texts of the result dialog's shares, with the current country's name put in.
#pragma once

#include <string>

namespace dialogs {

// The share texts the backend sends may name the place as "country": `text` with its first
// "country" replaced by the current country's name (LevelManager), later ones left as they
// are. A text without the word comes back unchanged, and the current country is not read.
std::string withCurrentCountryName(const std::string& text);

}  // namespace dialogs
