// A text node in a TTF font: measured with the font's real metrics, wrapped and aligned.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextLayout.h"

namespace eng {

class Font;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// The label lays its text out whenever the text or a setting changes, so its content size is
// right at once:
// - lines come from "\n" and, when a width is set (setWidth, or the width of the dimensions),
//   from word wrapping at that width;
// - the content size is the dimensions where they are set (each side on its own: a side of 0
//   follows the text), otherwise the widest line by the number of lines times the line height;
// - the alignments place the lines inside the content size: each line horizontally, the block
//   of lines vertically.
// The anchor point is (0.5, 0.5). The text colour is white until set. The font file is found
// through the resource search paths and its faces are cached per file and size; a font that
// cannot be found or opened leaves the label with an estimated size and one log line.
class Label : public Node {
  public:
    // A line as laid out: its text, its width and where it lies, as the left end of its
    // baseline in the label's own coordinates (origin lower-left).
    struct Line {
        std::string text;
        float width = 0;
        Vec2 baselineOrigin;
    };

    // Empty, with no font file (sizes from the estimate, no log line) at size 12.
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size(0, 0),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // The font: a font file name (or absolute path) and a size in design units. These set the
    // TTF font of the label; there is no platform font behind them.
    void setSystemFontName(const std::string& fontFile);
    const std::string& getSystemFontName() const { return fontFile_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    // Whether the font file was found and opened (false: the sizes are estimated).
    bool hasRealFont() const;
    // The font the layout was measured in (the estimate when there is no real font).
    const std::shared_ptr<Font>& getFont() const { return font_; }

    void setTextColor(const Rgba& colour) { textColour_ = colour; }
    const Rgba& getTextColor() const { return textColour_; }

    // Fixed content size; a side of 0 follows the text. The width is also the line width.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    // The line width for wrapping (0: no wrapping); the height of the dimensions stays.
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    float getWidth() const { return dimensions_.width; }

    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The current layout.
    const std::vector<Line>& getLines() const { return lines_; }
    std::size_t getLineCount() const { return lines_.size(); }
    std::vector<float> getLineWidths() const;
    float getLineHeight() const;

  private:
    void loadFont();
    void layout();
    float lineStartX(float lineWidth, float boxWidth) const;

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    std::shared_ptr<Font> font_;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Rgba textColour_;
    std::vector<Line> lines_;
};

}  // namespace eng
