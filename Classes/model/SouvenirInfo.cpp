// Souvenir records.
#include "model/SouvenirInfo.h"

#include <utility>

// Souvenir records come from the engine's autorelease factory, which passes both texts on to the
// constructor.
SouvenirInfo* SouvenirInfo::create(const std::string& label, const std::string& imageUrl) {
    return eng::createAutoreleased<SouvenirInfo>(label, imageUrl);
}

SouvenirInfo::SouvenirInfo(std::string label, std::string imageUrl)
    : label_(std::move(label)), imageUrl_(std::move(imageUrl)) {}
