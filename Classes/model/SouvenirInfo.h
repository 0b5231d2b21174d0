// A city's souvenir: its label and the packaged picture that shows it.
#pragma once

#include <string>

#include "engine/base/Object.h"

// Autoreleased by create(); the souvenir list retains the 25 it keeps.
class SouvenirInfo : public eng::Object {
  public:
    static SouvenirInfo* create(const std::string& label, const std::string& imageUrl);

    const std::string& getLabel() const { return label_; }
    // The picture's path among the packaged assets, for example "gifts/gift_uk_3@2x.png".
    const std::string& getImageUrl() const { return imageUrl_; }

    SouvenirInfo(std::string label, std::string imageUrl);
    bool init() { return true; }

  private:
    std::string label_;
    std::string imageUrl_;
};
