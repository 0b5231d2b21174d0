// The root of a screen's node tree; the director runs one scene at a time.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

// Window-sized, placed at the origin.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
};

}  // namespace eng
