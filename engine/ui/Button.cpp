// Button pictures, looks and title.
#include "engine/ui/Button.h"

#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace eng {
namespace ui {

// Shows one of three retained textures on a child sprite, with a label above it for the title.
// Loading a picture leads to onLookChanged(), which asks getLook() which texture to put on the
// sprite. Changing the content size centres both children again. The title methods pass straight
// to the label, so they need a button whose init() succeeded.
Button* Button::create() {
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& selected,
                       const std::string& disabled) {
    Button* button = create();
    if (button != nullptr)
        button->loadTextures(normal, selected, disabled);
    return button;
}

bool Button::init() {
    if (!Widget::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Until this point both children are null, which is why onLookChanged() and centreChildren()
    // test picture_ before using them.
    picture_ = Sprite::create();
    title_ = Label::create();
    if (picture_ == nullptr || title_ == nullptr)
        return false;
    addChild(picture_, 0);
    addChild(title_, 1);
    return true;
}

Button::~Button() {
    for (Picture& p : pictures_)
        releaseIfSet(p.texture);
}

void Button::loadTextures(const std::string& normal, const std::string& selected,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(selected);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) {
    load(Look::Normal, file);
    // Only the normal picture sets the size. When it is missing or fails to load, the button keeps
    // the size it had.
    if (Texture* texture = picture(Look::Normal).texture)
        setContentSize(texture->getContentSize());
}

void Button::loadTexturePressed(const std::string& file) {
    load(Look::Pressed, file);
}

void Button::loadTextureDisabled(const std::string& file) {
    load(Look::Disabled, file);
}

void Button::load(Look look, const std::string& file) {
    Texture* texture = file.empty() ? nullptr : TextureCache::instance().addImage(file);
    Picture& p = picture(look);
    // Retaining comes before releasing because the same file may give the same texture again, and
    // its count must not reach zero in between.
    if (texture != nullptr)
        texture->retain();
    releaseIfSet(p.texture);
    p.texture = texture;
    // The name is stored even when loading failed, so getPictureFile() tells what was asked for,
    // not what is shown.
    p.file = file;
    onLookChanged();
}

const std::string& Button::getPictureFile(Look look) const {
    return pictures_[static_cast<int>(look)].file;
}

// Disabled wins over pressed: a highlighted button that is not bright still gives Disabled.
Button::Look Button::getLook() const {
    if (!isEnabled() || !isBright())
        return Look::Disabled;
    return isHighlighted() ? Look::Pressed : Look::Normal;
}

void Button::onLookChanged() {
    if (picture_ == nullptr)
        return;  // still being made
    Texture* texture = picture(getLook()).texture;
    if (texture == nullptr)
        texture = picture(Look::Normal).texture;
    picture_->setTexture(texture);
    // The rectangle must follow the texture, since setTexture() keeps the old one and pictures may
    // differ in size. With no normal picture to fall back on, the sprite becomes empty with size
    // 0.
    picture_->setTextureRect(texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

void Button::setTitleText(const std::string& text) {
    title_->setString(text);
}

const std::string& Button::getTitleText() const {
    return title_->getString();
}

void Button::setTitleFontName(const std::string& fontFile) {
    title_->setSystemFontName(fontFile);
}

const std::string& Button::getTitleFontName() const {
    return title_->getSystemFontName();
}

void Button::setTitleFontSize(float size) {
    title_->setSystemFontSize(size);
}

float Button::getTitleFontSize() const {
    return title_->getSystemFontSize();
}

// The title colour is always set fully opaque, and getTitleColor() leaves the alpha out.
void Button::setTitleColor(const Rgb& colour) {
    title_->setTextColor(Rgba(colour, 255));
}

Rgb Button::getTitleColor() const {
    return title_->getTextColor().rgb();
}

void Button::setContentSize(const Size& size) {
    // The base class stores the size first because centreChildren() reads it back: 200 by 80 puts
    // both children at (100, 40).
    Widget::setContentSize(size);
    centreChildren();
}

void Button::centreChildren() {
    if (picture_ == nullptr)
        return;
    const Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    picture_->setPosition(centre);
    title_->setPosition(centre);
}

}  // namespace ui
}  // namespace eng
