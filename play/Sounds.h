// The game's sounds: every effect cue and music loop, by the name the dumps show and the file
// the build makes from assets/sound/sounds.txt. Code raises a cue with playSound(sounds::x);
// the engine does the rest (voices, ducking, mute, pauses).
//
// Where each is raised, so that every level gets them by using the shared parts:
//   button        any ImageButton (the engine's default press sound, set at launch)
//   advance       a tap that moves a dialogue on (PlotPlayer)
//   notebookOpen, pageTurn, notebookClose   the notebook (PemNote)
//   whistle       a call of Rok father (HudLayer)
//   heroShot      each volley of a hero          heroHit, heroDeath   a hero's blood
//   enemyHit      a hit that does not kill (cutHitPoints)   explosion   explodeThen
//   pickup        a pickup the hero touches       bossEntrance, bossDeath   each boss
//   victory, defeat   the result overlays (ResultOverlay), over the music
// Music: the home theme (HomeScene), one loop per level (its root), the boss loop (each boss).
#pragma once

#include "engine/audio/AudioEngine.h"

namespace sounds {

// name, file, voices at once, ducks the music
inline constexpr eng::SoundCue button{"button", "button.wav", 2};
inline constexpr eng::SoundCue advance{"advance", "advance.wav", 1};
inline constexpr eng::SoundCue notebookOpen{"notebookOpen", "noteOpen.wav", 1};
inline constexpr eng::SoundCue pageTurn{"pageTurn", "notePage.wav", 2};
inline constexpr eng::SoundCue notebookClose{"notebookClose", "noteClose.wav", 1};
inline constexpr eng::SoundCue whistle{"whistle", "whistle.wav", 1};
inline constexpr eng::SoundCue heroShot{"heroShot", "heroShot.wav", 1};
inline constexpr eng::SoundCue heroHit{"heroHit", "heroHit.wav", 1};
inline constexpr eng::SoundCue heroDeath{"heroDeath", "heroDeath.wav", 1};
inline constexpr eng::SoundCue enemyHit{"enemyHit", "enemyHit.wav", 3};
inline constexpr eng::SoundCue explosion{"explosion", "explosion.wav", 4};
inline constexpr eng::SoundCue pickup{"pickup", "pickup.wav", 2};
inline constexpr eng::SoundCue bossEntrance{"bossEntrance", "bossIn.ogg", 1, true};
inline constexpr eng::SoundCue bossDeath{"bossDeath", "bossDeath.wav", 1};
inline constexpr eng::SoundCue victory{"victory", "victory.ogg", 1, true};
inline constexpr eng::SoundCue defeat{"defeat", "defeat.ogg", 1, true};

inline constexpr const eng::SoundCue* kAllCues[] = {
    &button,       &advance,   &notebookOpen, &pageTurn, &notebookClose, &whistle,
    &heroShot,     &heroHit,   &heroDeath,    &enemyHit, &explosion,     &pickup,
    &bossEntrance, &bossDeath, &victory,      &defeat,
};

inline constexpr eng::MusicLoop home{"home", "home.ogg"};
inline constexpr eng::MusicLoop level1{"level1", "level1.ogg"};
inline constexpr eng::MusicLoop level2{"level2", "level2.ogg"};
inline constexpr eng::MusicLoop level3{"level3", "level3.ogg"};
inline constexpr eng::MusicLoop boss{"boss", "boss.ogg"};

inline constexpr const eng::MusicLoop* kAllMusic[] = {&home, &level1, &level2, &level3, &boss};

} // namespace sounds

inline void playSound(const eng::SoundCue& cue) {
    eng::AudioEngine::getInstance().playEffect(cue);
}
inline void playMusic(const eng::MusicLoop& loop) {
    eng::AudioEngine::getInstance().playMusic(loop);
}
// A boss comes on: its call, over the boss loop.
inline void bossEnters() {
    playSound(sounds::bossEntrance);
    playMusic(sounds::boss);
}
// A boss is beaten: its fall, and the level's own loop again.
inline void bossBeaten(const eng::MusicLoop& levelLoop) {
    playSound(sounds::bossDeath);
    playMusic(levelLoop);
}
