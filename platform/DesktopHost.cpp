// The window host's events and steps, and the desktop's loop around them.
#include "engine/Engine.h"
#include "engine/audio/AudioEngine.h"
#include "platform/PointerMapping.h"
#include "platform/Renderers.h"
#include "platform/ScreenshotFolder.h"
#include "platform/Signals.h"
#include "platform/SoundLevelRenderer.h"
#include "platform/StepWait.h"
#include "platform/WindowHost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace platform {
namespace {

using eng::KeyCode;

// The desktop's keys for the game's; F11 and F12 are the host's own.
struct DesktopKey {
    SDL_Keycode sdl;
    KeyCode key;
};
// Several keys may lead to one game key. These are SDL keycodes, which follow the keyboard's
// layout: SDLK_a is the key that types an a, wherever it sits.
constexpr DesktopKey kDesktopKeys[] = {
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_RETURN, KeyCode::Enter},
    {SDLK_KP_ENTER, KeyCode::Enter},
    {SDLK_LEFT, KeyCode::Left},
    {SDLK_a, KeyCode::Left},
    {SDLK_RIGHT, KeyCode::Right},
    {SDLK_d, KeyCode::Right},
    {SDLK_UP, KeyCode::Up},
    {SDLK_w, KeyCode::Up},
    {SDLK_DOWN, KeyCode::Down},
    {SDLK_s, KeyCode::Down},
    {SDLK_x, KeyCode::X},
    {SDLK_n, KeyCode::N},
    {SDLK_m, KeyCode::M},
    {SDLK_MINUS, KeyCode::Minus},
    {SDLK_KP_MINUS, KeyCode::Minus},
    {SDLK_EQUALS, KeyCode::Equals},
    {SDLK_PLUS, KeyCode::Equals},
    {SDLK_KP_PLUS, KeyCode::Equals},
};

// Empty for a key the game does not use; handleKey then drops the event.
std::optional<KeyCode> gameKey(SDL_Keycode key) {
    for (const DesktopKey& entry : kDesktopKeys)
        if (entry.sdl == key)
            return entry.key;
    return std::nullopt;
}

// 9:16 at 90% of the usable display height; the design default when there is no display
// information.
eng::Size defaultWindowSize() {
    SDL_Rect usable;
    // Asks about the first display, so SDL's video part must be running, as it is when open calls
    // this. A failure or a very low display gives the fixed size.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h < 160)
        return {540, 960};
    const float height = usable.h * 0.9f;
    // Both sides are cut to whole pixels: a usable height of 1000 gives 900, and 900 * 9 / 16 =
    // 506.25 gives a width of 506.
    return {float(int(height * 9 / 16)), float(int(height))};
}

} // namespace

WindowHost::~WindowHost() {
    // The order matters. The session was launched with a pointer to the renderer, and the renderer
    // was made for the window, so each goes before what it relies on, and SDL itself goes last.
    // This also runs after an open that failed halfway, when some of these are still empty.
    gamepads_.reset();
    session_.reset();
    eng::AudioEngine::getInstance().closeDevice();
    renderer_.reset();
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_Quit(); // also lets go of what SDL set up for the desktop (D-Bus, X11)
}

bool WindowHost::open(bool vsync) {
    // Touches arrive as finger events; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The opposite direction is off too: the mouse makes no finger events, so one click cannot
    // arrive both as the mouse and as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The window's class (X11) and app id (Wayland) are the application id, so that desktops
    // match the window to its menu entry and icon; a user's own setting wins.
    setenv("SDL_VIDEO_X11_WMCLASS", TAM_APP_ID, 0);
    // The last argument 0 keeps a value already in the environment. Both variables have to be set
    // before the video part starts below, when SDL's video driver reads them.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", TAM_APP_ID, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Tam Adventure");
    const RendererChoice renderer = resolveRendererChoice(setup_.options->renderer);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr,
                     "tam-adventure: cannot open a window (%s); run with --headless to play "
                     "without one\n",
                     SDL_GetError());
        return false;
    }
    const Options& options = *setup_.options;
    eng::Size size = options.window
                         ? eng::Size(float(options.window->width), float(options.window->height))
                         : defaultWindowSize();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings_.start().fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#ifdef __EMSCRIPTEN__
    // A canvas made for WebGL from the start: otherwise the renderer makes it again, and the
    // browser reports the first context as lost.
    flags |= SDL_WINDOW_OPENGL;
#endif
    window_ = SDL_CreateWindow("tam-adventure", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               int(size.width), int(size.height), flags);
    // If either step fails, renderer_ stays null, and the single check below reports both cases
    // with SDL's error text.
    if (window_)
        if (auto drawn = makeWindowRenderer(window_, renderer, vsync))
            renderer_ = std::make_unique<SoundLevelRenderer>(std::move(drawn));
    if (!window_ || !renderer_) {
        std::fprintf(stderr, "tam-adventure: cannot open a window (%s); try --headless\n",
                     SDL_GetError());
        return false;
    }
    // The clock is set before the launch so that the game's first reading already sees it. A
    // recorder writes this value further down, so with one set sessionClockMs must return a time.
    const std::optional<std::int64_t> clockMs = sessionClockMs(setup_);
    eng::WallClock::fix(clockMs);
    const eng::Size frame = drawableSize();
    // Mute and volume are set while no sound device is open yet; turn opens it later, so the first
    // sound already has the right level.
    eng::AudioEngine::getInstance().setMuted(settings_.start().muted);
    eng::AudioEngine::getInstance().setVolume(settings_.start().volume);
    session_.emplace();
    if (!session_->launch(frame, setup_.assetFolder, renderer_.get())) {
        std::fprintf(stderr, "tam-adventure: the game did not launch\n");
        return false;
    }
    // The frame the game was fitted to at launch; later resizes only letterbox it.
    if (setup_.recorder)
        setup_.recorder->writeSettings(*clockMs, {int(frame.width), int(frame.height)});
    // From now on a resize keeps the design resolution and letterboxes the picture.
    if (eng::View* view = eng::Director::getInstance()->getOpenGLView()) {
        const eng::Size design = view->getDesignResolutionSize();
        view->setDesignResolutionSize(design.width, design.height, eng::ResolutionPolicy::ShowAll);
    }
    input_.setRecorder(setup_.recorder);
    input_.setApplicationHandler(applicationHandler(*session_));
    // A failed open leaves gamepads_ empty, and the code that uses it tests for that, so the game
    // runs on without pads.
    gamepads_.emplace();
    if (!gamepads_->open())
        gamepads_.reset();
    if (options.monkey)
        monkey_.emplace(*options.monkey);
    // Taken last, so that the time spent on loading is not counted as elapsed in the first turn,
    // which would make the game catch up on it.
    lastTurn_ = SDL_GetPerformanceCounter();
    return true;
}

eng::Size WindowHost::drawableSize() const {
    int w = 0, h = 0;
    // The renderer's output is in real pixels, which can be more than the window's own units on a
    // dense screen. Without a renderer the window is asked instead. At least 1 by 1 is returned,
    // so no later scaling divides by zero.
    if (SDL_Renderer* r = SDL_GetRenderer(window_); !r || SDL_GetRendererOutputSize(r, &w, &h) != 0)
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {float(std::max(w, 1)), float(std::max(h, 1))};
}

std::optional<eng::Vec2> WindowHost::toDesign(float windowX, float windowY, bool clamp) const {
    eng::View* view = eng::Director::getInstance()->getOpenGLView();
    if (!view)
        return std::nullopt;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse positions come in window units while the view works in pixels, so both sizes are
    // passed on. With clamp off, a point outside the picture gives no position; with it on, the
    // point is moved to the picture's edge.
    return windowToDesign(*view, {float(ww), float(wh)}, drawableSize(), {windowX, windowY}, clamp);
}

void WindowHost::touch(HostEvent::Kind kind, int id, eng::Vec2 at) {
    input_.push(HostEvent::finger(kind, id, at));
}

void WindowHost::toBackground(bool windowAway) {
    windowAway_ = windowAway;
    // Either reason is enough, so a window that comes back stays in the background while pageAway_
    // holds. Only a change is passed on: losing focus and then being minimized sends two events,
    // but the game is told and the recording written once.
    const bool background = windowAway || pageAway_;
    if (background == background_)
        return;
    background_ = background;
    input_.recordApplication(frame_, background);
    if (background)
        session_->application()->applicationDidEnterBackground();
    else
        session_->application()->applicationWillEnterForeground();
}

void WindowHost::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: // another screen may have another pixel density
        if (eng::View* view = eng::Director::getInstance()->getOpenGLView())
            view->setFrameSize(drawableSize());
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: // a browser tab put away
        toBackground(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        toBackground(false);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
    default:
        break;
    }
}

void WindowHost::handleKey(const SDL_KeyboardEvent& event) {
    // A held key sends repeats; dropping them makes it one press that lasts until its release.
    if (event.repeat)
        return;
    const bool down = event.type == SDL_KEYDOWN;
    // F11 and F12 act on the press alone. Their release goes on to gameKey, which has no entry for
    // them, and so does nothing.
    if (down && event.keysym.sym == SDLK_F11) {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    if (down && event.keysym.sym == SDLK_F12) {
        screenshot();
        return;
    }
    if (auto key = gameKey(event.keysym.sym))
        down ? input_.keyDown(*key) : input_.keyUp(*key);
}

void WindowHost::handle(const SDL_Event& event) {
    // Noted before anyone can consume the event, because turn may hold the sound back until the
    // player has done something.
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN ||
        event.type == SDL_KEYDOWN)
        playerActed_ = true;
    // Gamepads see each event first, and one they take does not reach the switch below.
    if (gamepads_ && gamepads_->handle(event, input_))
        return;
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event.window);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        toBackground(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        toBackground(false);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A click in a letterbox bar is no touch at all.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
            !mouseDown_) {
            if (auto at = toDesign(float(event.button.x), float(event.button.y), false)) {
                // Set only for a press inside the picture, so a drag that began in a bar sends
                // neither a move nor a release. The mouse is touch 0; fingers count from 1.
                mouseDown_ = true;
                touch(HostEvent::Kind::Down, 0, *at);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        // A drag may leave the picture: clamping holds it at the edge, where the release also
        // lands, so the touch is not left hanging.
        if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID)
            if (auto at = toDesign(float(event.motion.x), float(event.motion.y), true))
                touch(HostEvent::Kind::Move, 0, *at);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            // Cleared before the position is worked out, so the next press is accepted even if
            // this release could not be placed.
            mouseDown_ = false;
            if (auto at = toDesign(float(event.button.x), float(event.button.y), true))
                touch(HostEvent::Kind::Up, 0, *at);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        // Finger coordinates are fractions of the window.
        const float x = event.tfinger.x * ww, y = event.tfinger.y * wh;
        // SDL's finger ids can be any number, so fingers_ maps each to a small id that a script
        // can hold. A finger refused at its press is not entered here, and its later moves and
        // release are ignored.
        auto known = fingers_.find(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            if (known != fingers_.end())
                break;
            auto at = toDesign(x, y, false);
            if (!at)
                break;
            // Takes the lowest free id: with fingers 1 and 2 down and 1 lifted, the next finger
            // becomes 1 again. Once all ids up to kMaxScriptTouchId are in use, a further finger
            // is ignored.
            int id = 1;
            while (id <= kMaxScriptTouchId && isFingerIdUsed(id))
                ++id;
            if (id > kMaxScriptTouchId)
                break;
            fingers_[event.tfinger.fingerId] = id;
            touch(HostEvent::Kind::Down, id, *at);
        } else if (known != fingers_.end()) {
            auto at = toDesign(x, y, true);
            if (!at)
                break;
            const bool up = event.type == SDL_FINGERUP;
            touch(up ? HostEvent::Kind::Up : HostEvent::Kind::Move, known->second, *at);
            // Erased only after the touch is sent, since the id is read through this iterator.
            if (up)
                fingers_.erase(known);
        }
        break;
    }
    default:
        break;
    }
}

void WindowHost::screenshot() {
    namespace fs = std::filesystem;
    std::string note, why;
    const std::optional<std::string> folder = makeScreenshotFolder(screenshotFolder(note), why);
    // The note is printed whether or not the folder could be made, so it can explain the failure
    // that follows.
    if (!note.empty())
        std::fprintf(stderr, "tam-adventure: %s\n", note.c_str());
    if (!folder) {
        std::fprintf(stderr, "tam-adventure: the screenshot was not saved: %s\n", why.c_str());
        return;
    }
    std::error_code ec;
    const std::time_t now = std::time(nullptr);
    for (int n = 1; n < 1000; ++n) {
        const std::string path = (fs::path(*folder) / screenshotName(now, n)).string();
        // A name already taken is skipped, so a second picture at the same moment gets the next n
        // and does not overwrite the first. The error code keeps a failed check from throwing.
        if (fs::exists(path, ec))
            continue;
        if (renderer_->saveScreenshot(path))
            std::fprintf(stderr, "tam-adventure: saved the screenshot %s\n", path.c_str());
        return;
    }
}

void WindowHost::stepBatch(int steps) {
    eng::Director* director = eng::Director::getInstance();
    const long limit = setup_.options->frames.value_or(-1);
    for (int i = 0; i < steps && !quit_; ++i) {
        // Frames count from 0 and the test comes before the step, so a limit of 600 runs frames 0
        // to 599. Without the option the limit is -1, which means none.
        if (limit >= 0 && frame_ >= limit) {
            quit_ = true;
            break;
        }
        player_.feed(frame_, input_);
        if (monkey_)
            monkey_->feed(frame_, input_);
        if (gamepads_)
            gamepads_->feed(input_);
        // The script, the monkey and the pads have all added their input by now; flushing before
        // mainLoop gives it to this very step, under this frame's number.
        input_.flush(frame_);
        // Only the batch's last step is drawn, unless a screenshot needs this very frame.
        const bool draw = i + 1 == steps || outputs_.wantsFrame(frame_);
        // With no renderer the step runs but draws nothing: of three steps caught up at once, the
        // first two only move the game. The renderer is put back right after, so the director does
        // not stay without one between steps.
        director->setRenderer(draw ? renderer_.get() : nullptr);
        director->mainLoop(float(clock_.stepSeconds()));
        director->setRenderer(renderer_.get());
        // Comes before the count goes up, so the outputs see the same frame number that wantsFrame
        // was asked about.
        outputs_.afterFrame(frame_, *renderer_);
        ++frame_;
        if (director->isEnded())
            quit_ = true;
    }
}

WindowHost::Turn WindowHost::turn(std::optional<std::int64_t> elapsedNs) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // A caller that knows the elapsed time passes it in; otherwise counter ticks become
    // nanoseconds: at 10,000,000 ticks a second, 166,667 ticks are 16,666,700 ns. Working in
    // double keeps the product from overflowing.
    const auto elapsed = elapsedNs.value_or(
        std::int64_t(double(now - lastTurn_) * 1e9 / double(SDL_GetPerformanceFrequency())));
    lastTurn_ = now;
    quit_ = quit_ || stopSignal() != 0; // SIGINT, SIGTERM: the program ends with 128 + it
    if (quit_)
        return Turn::Quit;
    // A director that is not animating stops the clock just as a hidden window does. This is set
    // before advance, which has to know it.
    clock_.setInBackground(background_ || !eng::Director::getInstance()->isAnimating());
    const int steps = clock_.advance(elapsed);
    if (clock_.inBackground())
        return Turn::Away;
    if (steps == 0)
        return Turn::Idle;
    stepBatch(steps);
    // Read after the steps, because the game's own keys change mute and volume in them. Fullscreen
    // is asked of the window itself, so a change made by F11 is included.
    const eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    settings_.keep({audio.isMuted(), audio.getVolume(),
                    bool(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)});
    // The sound output opens once the first frame is on screen: some systems take a while to
    // hand it over, and the player should see the game meanwhile.
    if (!soundTried_ && !soundHeld_ && (playerActed_ || !soundAwaitsPlayer_)) {
        // Marked before the attempt, so a device that fails to open is not tried again each turn.
        soundTried_ = true;
        eng::AudioEngine::getInstance().openDevice();
    }
    // The batch may have reached its frame limit or ended the game, so quit_ is looked at once
    // more.
    return quit_ ? Turn::Quit : Turn::Stepped;
}

std::int64_t WindowHost::nanosUntilNextStep() const {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const auto since =
        std::int64_t(double(now - lastTurn_) * 1e9 / double(SDL_GetPerformanceFrequency()));
    // The clock's answer dates from the last turn, so the time since then is taken off: 10 ms left
    // and 3 ms gone gives 7 ms, and 12 ms gone gives 0, not a negative wait.
    return std::max<std::int64_t>(clock_.nanosUntilNextStep() - since, 0);
}

int runDesktop(const HostSetup& setup) {
    WindowHost host(setup);
    if (!host.open())
        return 1;
    for (;;) {
        switch (host.turn()) {
        case WindowHost::Turn::Quit:
            return host.finish();
        case WindowHost::Turn::Away:
            // The null pointer leaves the event in the queue for the next turn to handle. Waiting
            // ends early when one arrives, so the game wakes at once; the 50 ms limit lets turn
            // notice a stop signal.
            SDL_WaitEventTimeout(nullptr, 50);
            break;
        case WindowHost::Turn::Idle:
            sleepFor(host.nanosUntilNextStep());
            break;
        case WindowHost::Turn::Stepped:
            // No wait here: the next turn finds out whether another step is due, and goes idle if
            // not.
            break;
        }
    }
}

} // namespace platform
