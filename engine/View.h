// View: the drawing surface's frame size in pixels and the design resolution fitted into it.
//
// The launch steps choose a design resolution with the frame's own aspect ratio (policy
// NoBorder), so at launch the picture fills the frame exactly. When the window is resized
// later the design resolution stays and the picture is letterboxed (ShowAll): scaled evenly to
// fit and centred, with bars on two sides.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace eng {

enum class ResolutionPolicy { NoBorder, ShowAll, ExactFit };

// Which launch frames a design resolution of the frame's own aspect ratio (width / height)
// suits: those from `narrowest` to `widest`. A frame narrower gets `narrowest`, a wider one the
// `wider` aspect; either is letterboxed.
struct FitBand {
    float narrowest;
    float widest;
    float wider;
};

struct LaunchFit {
    Size design;
    ResolutionPolicy policy;
};

// The design resolution a launch gives `frame` for the game's `design` size: the width kept on
// frames relatively wider than `design`, the height on all others, in single-precision floats.
// Inside the band it has the frame's aspect and fills it (NoBorder); outside, the band's.
LaunchFit fitToFrame(const Size& frame, const Size& design, const FitBand& band);

class View : public Ref {
public:
    // The frame size comes from the host (setDefaultFrameSize); 540 x 960 when none was set.
    static View* create(const std::string& name);
    static View* createWithFrameSize(const std::string& name, const Size& frameSize);
    static void setDefaultFrameSize(const Size& frameSize);

    const std::string& getName() const { return name_; }
    const Size& getFrameSize() const { return frameSize_; }
    void setFrameSize(const Size& frameSize);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // The rectangle of the frame (pixels, origin top left) that shows the design area.
    Rect getViewportRect() const;
    // Pixels per design point.
    float getScale() const;
    // A frame pixel (origin top left) to design points (origin bottom left); nullopt outside the
    // picture (in a letterbox bar).
    std::optional<Vec2> frameToDesign(const Vec2& pixel) const;
    // Design points to frame pixels (origin top left).
    Vec2 designToFrame(const Vec2& point) const;

protected:
    View() = default;

private:
    std::string name_;
    Size frameSize_{540, 960};
    Size designSize_{540, 960};
    ResolutionPolicy policy_ = ResolutionPolicy::NoBorder;
    bool designSet_ = false; // once the launch has fitted it, resizes letterbox
};

} // namespace eng
