// View: maps the design area onto the frame. NoBorder fills the frame (cropping), ShowAll fits
// it whole (letterbox bars), ExactFit stretches each axis on its own.
#include "engine/View.h"

#include <algorithm>

namespace eng {

namespace {
// Read when create() runs; each view copies it, so a later setDefaultFrameSize leaves existing
// views as they are.
Size gDefaultFrame{540, 960};

struct Fit {
    float scaleX = 1, scaleY = 1;
    Rect viewport; // pixels, origin top left
};

// Worked out afresh on every call and kept nowhere, so the viewport, the scale and both point
// mappings agree after any change of size or policy.
Fit fit(const Size& frame, const Size& design, ResolutionPolicy policy) {
    Fit out;
    // Without this an empty size would divide by zero here, or leave a zero scale for
    // frameToDesign to divide by; the scales stay 1 instead.
    if (design.width <= 0 || design.height <= 0 || frame.width <= 0 || frame.height <= 0) {
        out.viewport = Rect(0, 0, frame.width, frame.height);
        return out;
    }
    const float sx = frame.width / design.width;
    const float sy = frame.height / design.height;
    switch (policy) {
    case ResolutionPolicy::ExactFit:
        out.scaleX = sx;
        out.scaleY = sy;
        break;
    case ResolutionPolicy::NoBorder:
        out.scaleX = out.scaleY = std::max(sx, sy);
        break;
    case ResolutionPolicy::ShowAll:
        out.scaleX = out.scaleY = std::min(sx, sy);
        break;
    }
    const float w = design.width * out.scaleX;
    const float h = design.height * out.scaleY;
    // Centred: a 1000 x 960 frame with a 540 x 960 design under ShowAll scales by 1, leaving bars
    // of 230 pixels left and right. Under NoBorder the origin goes negative on the cropped axis.
    out.viewport = Rect((frame.width - w) / 2, (frame.height - h) / 2, w, h);
    return out;
}
} // namespace

LaunchFit fitToFrame(const Size& frame, const Size& design, const FitBand& band) {
    Size fitted = frame;
    ResolutionPolicy policy = ResolutionPolicy::NoBorder;
    if (frame.width > 0 && frame.height > 0) {
        const float aspect = frame.width / frame.height;
        // Outside the band the game is fitted to a frame of the band's aspect, as high as this one.
        const float kept = aspect > band.widest      ? band.wider
                           : aspect < band.narrowest ? band.narrowest
                                                     : aspect;
        // An exact float comparison is enough, since inside the band `kept` is a plain copy of
        // `aspect`.
        if (kept != aspect) {
            fitted = Size(frame.height * kept, frame.height);
            policy = ResolutionPolicy::ShowAll;
        }
    }
    const float wr = fitted.width / design.width;
    const float hr = fitted.height / design.height;
    // For a 540 x 960 design, a 1080 x 1440 frame gives wr 2 and hr 1.5, so 540 x 720; a 540 x
    // 1200 frame gives 1 and 1.25, so 432 x 960.
    if (wr > hr)
        return {{design.width, design.height * hr / wr}, policy};
    return {{design.width * wr / hr, design.height}, policy};
}

View* View::create(const std::string& name) {
    return createWithFrameSize(name, gDefaultFrame);
}

View* View::createWithFrameSize(const std::string& name, const Size& frameSize) {
    auto* view = new View();
    view->name_ = name;
    view->frameSize_ = frameSize;
    // The caller must take a reference to keep the view beyond the pool's next drain, as Director
    // does with its RefPtr.
    view->autorelease();
    return view;
}

void View::setDefaultFrameSize(const Size& frameSize) {
    gDefaultFrame = frameSize;
}

void View::setFrameSize(const Size& frameSize) {
    frameSize_ = frameSize;
    // The game fitted its design resolution to the launch frame; a later size keeps it whole.
    if (designSet_)
        policy_ = ResolutionPolicy::ShowAll;
}

// Replaces the ShowAll an earlier resize may have set; the next setFrameSize brings it back.
void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = Size(width, height);
    policy_ = policy;
    designSet_ = true;
}

Rect View::getViewportRect() const {
    return fit(frameSize_, designSize_, policy_).viewport;
}

float View::getScale() const {
    // The horizontal scale, which differs from the vertical one only under ExactFit.
    return fit(frameSize_, designSize_, policy_).scaleX;
}

std::optional<Vec2> View::frameToDesign(const Vec2& pixel) const {
    const Fit f = fit(frameSize_, designSize_, policy_);
    const float x = (pixel.x - f.viewport.origin.x) / f.scaleX;
    const float y = designSize_.height - (pixel.y - f.viewport.origin.y) / f.scaleY;
    // The edges count as inside. In the 230-pixel bar example, pixel x 200 gives -30 and so
    // nullopt.
    if (x < 0 || y < 0 || x > designSize_.width || y > designSize_.height)
        return std::nullopt;
    return Vec2(x, y);
}

// Undoes frameToDesign but checks no range: a point outside the design area lands outside the
// viewport.
Vec2 View::designToFrame(const Vec2& point) const {
    const Fit f = fit(frameSize_, designSize_, policy_);
    return Vec2(f.viewport.origin.x + point.x * f.scaleX,
                f.viewport.origin.y + (designSize_.height - point.y) * f.scaleY);
}

} // namespace eng
