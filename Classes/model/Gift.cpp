// Earned-souvenir records and their upload form.
#include "model/Gift.h"

#include <utility>

// Souvenir records are made through the engine's autorelease factory and turned into the map that
// is uploaded; create takes the id last, while the constructor wants it first.
Gift* Gift::create(int level, const std::string& label, const std::string& imageUrl, int id) {
    return eng::createAutoreleased<Gift>(id, level, label, imageUrl);
}

Gift::Gift(int id, int level, std::string label, std::string imageUrl)
    : id_(id), level_(level), label_(std::move(label)), imageUrl_(std::move(imageUrl)) {}

eng::Variant Gift::getValueRepresentation() const {
    return eng::VariantMap{{"level", level_}, {"image_url", imageUrl_}, {"label", label_}};
}
