// A push button: normal, pressed and disabled pictures and a title label.
#pragma once

#include <string>

#include "engine/base/Colour.h"
#include "engine/ui/Widget.h"

namespace eng {

class Label;
class Sprite;
class Texture;

namespace ui {

// The button shows one of three looks: disabled when it is disabled or not bright, pressed
// while highlighted (a touch is down inside it), normal otherwise. A look without a picture of
// its own shows the normal picture. Pictures are files loaded through the texture cache.
//
// Its content size is the normal picture's size, taken each time a normal picture is loaded; it
// may be set afterwards. The picture and the title label sit at the centre of the content size.
// The anchor point is (0.5, 0.5).
class Button : public Widget {
  public:
    enum class Look { Normal, Pressed, Disabled };

    // A button without pictures (no size until one is loaded or set).
    static Button* create();
    static Button* create(const std::string& normal, const std::string& selected = "",
                          const std::string& disabled = "");
    bool init() override;
    ~Button() override;

    // Loads the three pictures; an empty name leaves that look without a picture of its own. A
    // picture that cannot be loaded (one log line from the cache) leaves it without one too.
    void loadTextures(const std::string& normal, const std::string& selected,
                      const std::string& disabled = "");
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    // The file last given for a look ("" when none).
    const std::string& getPictureFile(Look look) const;

    Look getLook() const;
    // The child sprite that shows the current look's picture.
    Sprite* getPictureSprite() const { return picture_; }

    // The title, on a label of its own above the picture. Empty and white until set; with an
    // empty font name its size is the font estimate.
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    const std::string& getTitleFontName() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Rgb& colour);
    Rgb getTitleColor() const;
    Label* getTitleLabel() const { return title_; }

    void setContentSize(const Size& size) override;

  protected:
    void onLookChanged() override;

  private:
    struct Picture {
        std::string file;
        Texture* texture = nullptr;  // retained
    };
    Picture& picture(Look look) { return pictures_[static_cast<int>(look)]; }
    void load(Look look, const std::string& file);
    void centreChildren();

    Picture pictures_[3];
    Sprite* picture_ = nullptr;
    Label* title_ = nullptr;
};

}  // namespace ui
}  // namespace eng
