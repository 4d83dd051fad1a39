/*
 * Keeps the talk of the first level in five constant tables and wraps each in a Script together
 * with its row count. The tick events of the level's timeline point at these Script objects, and
 * playScript hands the one that is due to showDialogue. Rows are in speaking order, while the
 * ticks in the timeline set when each dialogue comes.
 */
#include "level1/FirstPhaseScripts.h"

#include <iterator>

namespace {

constexpr int kNarrator = 0;
constexpr int kHero = 1;

// Played at tick 1, one step before the first wave starts. Adjacent literals in a row join into
// one text, so the space that ends a split piece keeps two words apart.
constexpr ScriptLine kLinesA[] = {
    {kNarrator, 0, "Hello! Welcome to PresidentTAM's advantrue"},
    {kNarrator, 0, "Today i'll talk a story about wisdom(dream) and struggle(corrupt)"},
    {kNarrator, 0, "The story of the hero called Tam zong, he..."},
    {kHero, 0, "I heard someone talk about my story?"},
    {kNarrator, 0, "Oh, how do you come up?"},
    {kHero, 0, "Almost late and what you BB?"},
    {kHero, 0, "Let's go to class"},
    {kNarrator, 0, "Trekking trip, wait for me"},
    {kNarrator, 0,
     "The lower right corner of the screen is the total PresidentTAM IQ value, IQ is 0 "
     "PresidentTAM will hanging branches"},
    {kNarrator, 0,
     "Now try the operation PresidentTAM to kill enemy , which they attack will affect the "
     "overall IQ oh PresidentTAM"},
    {kHero, 0, "Come on, it does not go away?"},
};

// When the first wave is cleared from tick 29 on, firstWaveRule sets tick to 42 and the next step
// plays this at 43; otherwise tick counts up to 43 by itself.
constexpr ScriptLine kLinesB[] = {
    {kHero, 0, "Wow, what is the bottom left corner of the whistle"},
    {kNarrator, 0, "This whistle can call Rok father when in danger!"},
    {kNarrator, 0,
     "Rok father can seal the deal most of the trouble, but it is difficult to deal big BOSS"},
    {kNarrator, 0, "And. . Frequency of use restrictions"},
    {kHero, 0, "how did they still call Rok father"},
    {kNarrator, 0, "You are stupid, picked up to use"},
    {kHero, 0, "Okay... "},
    {kNarrator, 0,
     "Careful, in front of the blame seems to be powerful, you can try to call to Rok father to "
     "kill them"},
    {kHero, 0, "It will be late, let's go to class"},
};

// Comes between the notebook picture and the page carrier, which is sent at tick 71.
constexpr ScriptLine kLinesC[] = {
    {kHero, 0, "! ! ! ! Pem Study notebook"},
    {kNarrator, 0, "! ! ! ! Pem Study notebook"},
    {kHero, 0, "With Pem Study notebook exam was not stable"},
    {kNarrator, 0, "Ah, Pem Study notebook will record the relevant of play BOSS"},
    {kNarrator, 0,
     "Click the button on the top left corner of the notebook, you can open Pem Study notebook"},
    {kNarrator, 0, "Hey,what is in front of that thing, kill it and see"},
    {kHero, 0, "You are sick, I could not do it"},
    {kNarrator, 0, "Weak chicken, kill it, why so much nonsense"},
};

// Once the page has left the prop list, pageHuntRule sets tick to 74, so the next step plays this.
constexpr ScriptLine kLinesD[] = {
    {kHero, 0, "Wow,the residual page of Pem Study notebook "},
    {kHero, 0, "Physical examination techniques also be described"},
    {kNarrator, 0, "I told you do not throw it. ."},
    {kNarrator, 0, "The cute monster should be hidden Pem Study notebook residual page"},
    {kNarrator, 0, "Remember to collect residual page, see more Pem Study notebook"},
    {kNarrator, 0, "By the way, this section of physical education to the exam"},
    {kHero, 0, "This is not just started school what, how on the exam"},
    {kNarrator, 0, "This semester you are living in a dream, right? This is the end of the okay"},
    {kNarrator, 0, "This you play, and do not forget to Pem Study skills"},
};

// One tick later winLevel shows the result and pauses the level.
constexpr ScriptLine kLinesE[] = {
    {kNarrator, 0, "Oh good, you cross the border"},
    {kNarrator, 0, "It seems that you have will play this game"},
    {kHero, 0, "Game? What game?"},
    {kNarrator, 0, "No, I mean you have to adapt to college life"},
    {kHero, 0, "What the hell.  Go, no lessons, dormitory line and play the LOL"},
    {kNarrator, 0, ". . . . . . ."},
};

} // namespace

// The extern declarations in the header give these const objects external linkage; without that
// include the timeline could not link to them.
const Script kDialogueA{kLinesA, std::size(kLinesA)};
const Script kDialogueB{kLinesB, std::size(kLinesB)};
const Script kDialogueC{kLinesC, std::size(kLinesC)};
const Script kDialogueD{kLinesD, std::size(kLinesD)};
const Script kDialogueE{kLinesE, std::size(kLinesE)};
