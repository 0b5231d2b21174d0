// Share texts: the backend's placeholder word replaced by where the player is.
#include "controller/Dialogs/ShareTexts.h"

#include "common/manager/ui/LevelManager.h"

namespace dialogs {
namespace {

const std::string kCountryWord = "country";

}  // namespace

std::string withCurrentCountryName(const std::string& text) {
    const std::size_t at = text.find(kCountryWord);
    if (at == std::string::npos)
        return text;
    std::string shared = text;
    shared.replace(at, kCountryWord.size(), LevelManager::getInstance()->getCurrentCountryName());
    return shared;
}

}  // namespace dialogs
