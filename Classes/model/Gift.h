// An earned souvenir: the city it was earned for, its label and its picture.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/base/Variant.h"

// Autoreleased record; also one row of the `gift` log that is uploaded to the backend.
class Gift : public eng::Object {
  public:
    // `level` is the road-map point index 0 to 24; `id` is the `gift` row's id, or -1 for a
    // souvenir not read from the database.
    static Gift* create(int level, const std::string& label, const std::string& imageUrl, int id);

    int getID() const { return id_; }
    int getLevel() const { return level_; }
    const std::string& getLabel() const { return label_; }
    const std::string& getImageUrl() const { return imageUrl_; }

    // The map {"level", "image_url", "label"} that the upload sends (not the id).
    eng::Variant getValueRepresentation() const;

    Gift(int id, int level, std::string label, std::string imageUrl);
    bool init() { return true; }

  private:
    int id_;
    int level_;
    std::string label_;
    std::string imageUrl_;
};
