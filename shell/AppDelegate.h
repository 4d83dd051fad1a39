// AppDelegate: the game's entry point. Asks for an 8-bit RGBA surface with depth and stencil,
// fixes the frame rate at 60 per second, fits the design resolution to the frame's aspect ratio
// and runs the home screen. Background and foreground stop and start the frame loop; going to
// the background also presses the running level's pause, where a player could press it, so
// that coming back never drops the player into the fight. Nothing is kept or saved.
#pragma once

#include "engine/Engine.h"

class AppDelegate : public eng::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The design resolution for a frame of `frameSize` pixels: 540 wide on frames wider than 9:16,
// 960 high on all others, with the frame's own aspect ratio from 9:21 to 3:4 (filling it);
// 9:16 on wider frames and 9:21 on narrower ones, letterboxed. Worked in floats, as the view
// is given it.
eng::LaunchFit designResolutionFor(const eng::Size& frameSize);
