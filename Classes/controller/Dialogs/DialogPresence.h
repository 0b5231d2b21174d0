// Lets a platform completion that may outlive a dialog ask whether the dialog still exists.
#pragma once

#include <memory>

namespace dialogs {

// A dialog keeps one as a field; the watches taken from it expire when the dialog is destroyed,
// so a late completion can leave a dialog that is gone alone. Main thread only.
class Presence {
  public:
    using Watch = std::weak_ptr<const bool>;

    Watch watch() const { return token_; }

  private:
    std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
};

}  // namespace dialogs
