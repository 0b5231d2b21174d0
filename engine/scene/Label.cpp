// Label settings and the layout of its lines.
#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/resources/Font.h"

namespace eng {

// Keeps a text's lines, their widths and their baselines in step with its settings. A change of
// font file or size goes through loadFont, which fetches the font and then calls layout; text,
// dimensions and alignment call layout directly, because the font in hand still fits. layout
// rebuilds lines_ from nothing and sets the content size, so the getters only read stored results.
// It needs font_ to be set first.
Label* Label::create() {
    return createAutoreleased<Label>();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    Label* label = create();
    if (label != nullptr) {
        // Fields are written directly, not through the setters, so the single loadFont at the end
        // lays out once with every value in place.
        label->text_ = text;
        label->fontFile_ = fontFile;
        label->fontSize_ = fontSize;
        label->dimensions_ = dimensions;
        label->hAlignment_ = hAlignment;
        label->vAlignment_ = vAlignment;
        label->loadFont();
    }
    return label;
}

bool Label::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Sets font_, which hasRealFont, getLineHeight and layout dereference without a null check.
    loadFont();
    return Node::init();
}

void Label::setString(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    layout();
}

void Label::setSystemFontName(const std::string& fontFile) {
    if (fontFile == fontFile_)
        return;
    fontFile_ = fontFile;
    loadFont();
}

void Label::setSystemFontSize(float size) {
    if (size == fontSize_)
        return;
    fontSize_ = size;
    loadFont();
}

bool Label::hasRealFont() const {
    return !font_->isFallback();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    layout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    hAlignment_ = alignment;
    layout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    vAlignment_ = alignment;
    layout();
}

std::vector<float> Label::getLineWidths() const {
    std::vector<float> widths;
    for (const Line& line : lines_)
        widths.push_back(line.width);
    return widths;
}

float Label::getLineHeight() const {
    return font_->getLineHeight();
}

void Label::loadFont() {
    font_ = Font::get(fontFile_, fontSize_);
    layout();
}

void Label::layout() {
    std::vector<TextLine> broken =
        text::breakLines(text::decodeUtf8(text_), *font_, dimensions_.width);
    float textWidth = 0;
    for (const TextLine& line : broken)
        textWidth = std::max(textWidth, line.width);
    const float lineHeight = font_->getLineHeight();
    const float textHeight = lineHeight * static_cast<float>(broken.size());
    const Size box(dimensions_.width > 0 ? dimensions_.width : textWidth,
                   dimensions_.height > 0 ? dimensions_.height : textHeight);

    // The top of the block of lines; a block taller than a fixed height overflows it.
    float top = box.height;
    // With a box 100 high and two lines of 20, the top is 100 for Top, 70 for Center (30 free
    // above and below) and 40 for Bottom.
    if (vAlignment_ == TextVAlignment::Center)
        top = (box.height + textHeight) / 2;
    else if (vAlignment_ == TextVAlignment::Bottom)
        top = textHeight;

    lines_.clear();
    // y points up, so the first baseline lies one ascender below the top and each later one a line
    // height lower.
    float baseline = top - font_->getAscender();
    for (TextLine& line : broken) {
        Vec2 origin(lineStartX(line.width, box.width), baseline);
        lines_.push_back({std::move(line.text), line.width, origin});
        baseline -= lineHeight;
    }
    setContentSize(box);
}

// For a line of 60 in a box of 100 this gives 0, 20 or 40 for left, centre or right. A line wider
// than the box gets a negative start when centred or right-aligned.
float Label::lineStartX(float lineWidth, float boxWidth) const {
    switch (hAlignment_) {
        case TextHAlignment::Center:
            return (boxWidth - lineWidth) / 2;
        case TextHAlignment::Right:
            return boxWidth - lineWidth;
        case TextHAlignment::Left:
            break;
    }
    return 0;
}

}  // namespace eng
