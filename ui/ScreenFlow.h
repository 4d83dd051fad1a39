// ScreenFlow: where the screens lead: the home screen to a level, the overlays home or to the
// level after the one won. The shell says which screens those are and installs its flow at
// launch; the screens only ask.
#pragma once

class ScreenFlow {
public:
    // Replaces the running scene with the home screen and purges the caches.
    virtual void goHome() = 0;
    // Replaces the running scene with level `number` (1 to 3); the level's root purges.
    virtual void openLevel(int number) = 0;
    // Replaces the running scene with the level after `finishedLevel` (1 to 3) in the ring.
    virtual void goToNextLevel(int finishedLevel) = 0;

    // The flow the shell installed, or null before it did.
    static ScreenFlow* installed();
    static void install(ScreenFlow* flow);

protected:
    ~ScreenFlow() = default;
};
