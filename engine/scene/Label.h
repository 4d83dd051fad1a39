// Label: a node showing text set in a TTF font, with line feeds, alignment and colour. The
// text is rendered to a texture when it changes, not every frame.
//
// Without fixed dimensions the content size is the text's own size; alignment then places the
// lines within the widest line. A font that cannot be loaded gives a placeholder font (one
// stderr line) and the label still shows its text.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

class Texture2D;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The colour of the glyphs (Node::setColor tints the same way).
    void setTextColor(const Color3B& color) { setColor(color); }

    void draw(Renderer& renderer, const DrawContext& context) const override;
    // How many times any label has set its text so far (benchmarks tell text frames by it).
    static std::size_t renderedCount() { return renderedCount_; }
    std::string describeText() const override { return text_; }

protected:
    Label() = default;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

private:
    void render();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    RefPtr<Texture2D> texture_;
    static inline std::size_t renderedCount_ = 0;
};

} // namespace eng
