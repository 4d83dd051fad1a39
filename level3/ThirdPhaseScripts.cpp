/*
 * Holds the third level's dialogues as constant tables, one row for each line of speech, in the
 * order they are spoken. The arrays are private to this source; what the rest of the level uses
 * are the Script objects at the end, each joining an array to its row count. The timeline refers
 * to those objects by address and shows each one at tick 1 of its phase, so the text can change
 * here without touching the level's rules.
 */
#include "level3/ThirdPhaseScripts.h"

#include <iterator>

namespace {

// The first field of a row, telling who speaks. Speakers do not strictly alternate, so every row
// has to name its own.
constexpr int kNarrator = 0;
constexpr int kHero = 1;

// Shown on the level's first timeline step, as tick goes from 0 to 1. The wave rule returns right
// after showing it, so the first wave's timer is started no earlier than the following step.
constexpr ScriptLine kLines1[] = {
    {kNarrator, 0, "Hahaha......"},
    {kNarrator, 0, "Hahahaha......"},
    {kNarrator, 0, "Hahahahaha......"},
    {kHero, 0, "What the hell did you laugh at?"},
    {kNarrator, 0, "I have a premonition that a great invent will happen recently."},
    {kHero, 0, "That is to say?"},
    {kNarrator, 0, "Didn't you find that it is more and more difficult to finish this game?"},
    {kHero, 0, "Game? What game?"},
    {kNarrator, 0, "I mean the college life is becoming harder and harder."},
    {kHero, 0, "Eh......It's alright."},
};

// The first wave's end sets tick to -10, so the steps from -9 to 0 pass before this appears at
// tick 1. The copy boss enters at tick 2, which is why the talk ends on the coming exam. Adjacent
// string literals, as in the second row, join into one line of speech; the comma after the closing
// brace is what separates rows.
constexpr ScriptLine kLines2[] = {
    {kNarrator, 0, "How time flies!"},
    {kHero, 0,
     "Coward! You sign with emotion just like a pupil after attending college for such a long "
     "time!"},
    {kNarrator, 0, "I am serious!"},
    {kHero, 0, "So...?"},
    {kNarrator, 0, "I decided to recite the textbook last month."},
    {kHero, 0, "And then?"},
    {kNarrator, 0, "In the first week, I told myself"},
    {kNarrator, 0, "There is abundant time left, I could recite the book in the next week."},
    {kHero, 0, "OK, ok, I know the epilogue."},
    {kNarrator, 0, "You only guess the beginning."},
    {kHero, 0, "Oh?"},
    {kNarrator, 0, "The ending is that we will take the political theory exam very soon."},
    {kHero, 0, "What?"},
    {kHero, 0, "Why don't you remind me early? I didn't recite either!"},
    {kHero, 0, "And I have never attended the class."},
    {kNarrator, 0, "So it's my fault?"},
    {kNarrator, 0,
     "The teacher has told us the emphasis of what will be tested, so you shouldn't fail this "
     "exam."},
    {kHero, 0, "So what is the emphasis?"},
    {kNarrator, 0, "The teacher had instructed in the class are all emphasis."},
};

// The copy boss's defeat sets tick to 0 rather than -10, so this follows on the very next step,
// without the wait that precedes the second and fourth dialogues. The "little monsters" it
// announces are the second wave, 20 bosses counted down by waveBossLeft.
constexpr ScriptLine kLines3[] = {
    {kHero, 0, "It is hard to live in this world!"},
    {kNarrator, 0, "Undermined!"},
    {kNarrator, 0, "According to the former skills of this game..."},
    {kNarrator, 0, "We need to hit a series of little monsters to slow down the rhythm."},
    {kHero, 0, "What game?"},
    {kHero, 0, "Didn't we only play The League of Legends and The Hearth Stone?"},
    {kNarrator, 0, "Nothing."},
    {kNarrator, 0, "I mean life will always be flat after the climax."},
    {kNarrator, 0, "Life cannot always be in the climax."},
    {kHero, 0, "Reasonable nonsense!"},
};

// Comes after the same ten-step wait as the second dialogue, since the second wave also leaves
// tick at -10. The software boss arrives one step later, at tick 2, so the closing rows lead into
// that fight.
constexpr ScriptLine kLines4[] = {
    {kNarrator, 0, "Aha, we will graduate soon."},
    {kNarrator, 0, "Tam, why can't you get a girlfriend during the whole college life?"},
    {kHero, 0, "Is it because I am too handsome?"},
    {kHero, 0, "And girls would feel that they are under great pressure if they contact with me."},
    {kNarrator, 0, "...."},
    {kNarrator, 0, "Think about it, what did we do during the four years?"},
    {kHero, 0, "Nothing."},
    {kHero, 0, "Attend classes and play computer games after class."},
    {kHero, 0, "Skip classes sometimes and join one or two associations."},
    {kHero, 0, "And I have also pursued several girls, but we became friends at last."},
    {kHero, 0, "My grade is just so so, not good, but not bad."},
    {kHero, 0, "Travel in vocations and hold parties with friends after returning to home."},
    {kHero, 0, "life like that is not splendid but comfortable."},
    {kNarrator, 0, "....."},
    {kNarrator, 0, "Excuse me, stop expressing your emotion."},
    {kNarrator, 0, "The examination of specialized course will begin soon."},
    {kHero, 0, "I feel not good to be broken when I am acting in the public."},
    {kHero, 0, "But why I feel like I am on fire suddenly."},
    {kHero, 0, "I am going to be earnest. Come on!"},
};

// Belongs to phase 50: shown at tick 1, with the win overlay added and the controller paused at
// tick 2. The story closes in a loop: after "Recycle the time!" the hero wakes up late for class
// and the narrator introduces the tale again, so the order of the last rows matters.
constexpr ScriptLine kLines5[] = {
    {kNarrator, 0, "Congratulate that you have passed the final exam!"},
    {kNarrator, 0, "You can graduate! Congratulation!"},
    {kHero, 0, "I can graduate just in this condition?"},
    {kNarrator, 0, "Yep, aren't you happy?"},
    {kNarrator, 0,
     "You don't need to attend classes and worry about whether your teacher has made a roll "
     "call in class from now on."},
    {kNarrator, 0,
     "And there are not strange exams and you don't need to bust your ass to review for the "
     "exam just before the exam."},
    {kNarrator, 0, "And no course project,no project defense."},
    {kHero, 0, "But such a leisure time would never return."},
    {kHero, 0, "I always feel that I lack something in the whole college life."},
    {kNarrator, 0, "Oh, what?"},
    // The trailing space is the line's own.
    {kHero, 0, "When I got the offer, I had some fantasies for college. "},
    {kHero, 0, "I wanted to acquire a great love."},
    {kHero, 0,
     "I wanted to participate in a lot of interesting activities, and make a lot of friends."},
    {kHero, 0, "And I wanted to exercise myself and be a strong muscle man."},
    {kHero, 0, "And I wanted to become a top student who doesn't need to worry about the exams."},
    {kHero, 0,
     "However, the reality is that a life like attending classes and playing computer games "
     "after class is also comfortable."},
    {kHero, 0,
     "Thus I gradually didn't want to change the condition and an ordinary life is at ease."},
    {kHero, 0, "I have kept those initial fantasies in my mind."},
    {kHero, 0, "Fancying for four years, I just always keep them in mind but never stick to it."},
    {kHero, 0, "So I feel my college life is not integrated."},
    {kNarrator, 0, "If you are given another chance to restart your college life"},
    {kNarrator, 0, "What will you do?"},
    {kHero, 0, "I wanna try to be unordinary."},
    {kNarrator, 0, "Are you serious?"},
    {kHero, 0, "Yes."},
    {kNarrator, 0, "Haha......It is easy to satisfy your desire. It is just a game anyway."},
    {kHero, 0, "What the fuck? What the bullshit are you talking about?"},
    {kNarrator, 0, "Mamma Mia! Recycle the time!"},
    {kHero, 0, "Oh, what are you.....Uh......strange......"},
    {kHero, 0, "......"},
    {kHero, 0, "Where am I?"},
    {kHero, 0, "Where was I just now?"},
    {kHero, 0, "Fuck! I get it......I will be late for class."},
    {kHero, 0,
     "What a mysterious thing, it is all because I played the League of Legends for too late"},
    {kHero, 0, "We will be late, what is this fucking guy doing?"},
    {kNarrator, 0, "Hello! Welcome to PresidentTAM's advantrue"},
    {kNarrator, 0, "Today i'll talk a story about wisdom(dream) and struggle(corrupt)"},
    {kNarrator, 0, "The story of the hero called Tam zong, he..."},
    {kHero, 0, "I heard someone talk about my story?"},
};

} // namespace

// A const object at namespace scope is normally visible only in its own source; the extern
// declaration in the included header is what lets the timeline link to these. std::size takes the
// row count from the array at compile time, 10 for this one, so adding or removing a row needs no
// other edit. It accepts only a real array, not a pointer, so the arrays must be defined above.
const Script kThirdScript1{kLines1, std::size(kLines1)};
const Script kThirdScript2{kLines2, std::size(kLines2)};
const Script kThirdScript3{kLines3, std::size(kLines3)};
const Script kThirdScript4{kLines4, std::size(kLines4)};
const Script kThirdScript5{kLines5, std::size(kLines5)};
