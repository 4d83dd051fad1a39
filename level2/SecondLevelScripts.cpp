/*
 * Holds the dialogue texts as constant tables and finds one by its number.
 * SecondLevel::openDialogue() asks for plotNumber, raises it by one and builds a Plot2 from the
 * script returned. The numbers thus follow the order in which dialogues are played, not the stage
 * numbers: stage 3 ends without a dialogue, so from there on the two run apart.
 */
#include "level2/SecondLevelScripts.h"

#include <iterator>

namespace {

// The first value of each line below, telling who speaks it.
constexpr int kNarrator = 0;
constexpr int kHero = 1;

// Played before stage 1, because resetStory() sets plotPending and puts plotNumber at 21. A
// restart therefore begins with this one again. Neighbouring string literals are joined by the
// compiler into one text, so a split line needs its space inside the quotes.
constexpr ScriptLine kLines21[] = {
    {kNarrator, 0, "President Tam is a vigorous and hearty boy."},
    {kNarrator, 0,
     "He always says that he want to get a girlfriend recently and let me introduce a girl to "
     "him."},
    {kNarrator, 0, "What the hell......It would be better to be a quiet gay like me."},
    {kNarrator, 0, "And today president Tam says that..."},
    {kHero, 0, "What did I say?"},
    {kNarrator, 0, "we get up so early. Look at the time!"},
    {kNarrator, 0,
     "Didn't you say that you want to select a course which a lot of girls would also select, "
     "did you?"},
    {kHero, 0, "Yep...what do you think is the most appealing course for girls?"},
    {kNarrator, 0, "I would like to select Yoga if I were a girl."},
    {kHero, 0, "EH....sounds like a course which a lot of girls would choose."},
    {kNarrator, 0,
     "But only girls can select this course, nobody wants to attend course with such a DIAOSI "
     "like you."},
    {kHero, 0, "What the fuck!"},
    {kHero, 0, "let's select courses first."},
};

// Played after stage 1 and before the elective-course boss: the first entry of kStageEnds asks for
// a dialogue and plotNumber has reached 22.
constexpr ScriptLine kLines22[] = {
    {kHero, 0, "It is not easy to log in!"},
    {kHero, 0, "We will meet a lot of bugs every time we select courses."},
    {kNarrator, 0, "Hurry up! A lot of people will compete with us to select these good courses!"},
    {kHero, 0, "Take it easy, I need to think about it."},
    {kHero, 0, "Some courses may not be as easy as they looked like."},
    {kNarrator, 0, "Don't be so hesitating! You can always only get a LIANG anyway."},
    {kNarrator, 0, "The system will be closed if continue to dawdle like that!"},
    {kHero, 0, "Okay! Hurry up!"},
};

// Follows the elective-course boss. The stage 3 waves start once it is over.
constexpr ScriptLine kLines23[] = {
    {kHero, 0, "Hahaha.....finished!"},
    {kHero, 0, "Girls, I'm coming!!!"},
    {kNarrator, 0, "What course did you select?"},
    {kHero, 0, "Badminton course! Girls always like attending badminton course!"},
    {kNarrator, 0, "I heard that there is a kind of badminton course which only boys can choose."},
    {kHero, 0, "I noticed that, so I didn't choose that one."},
    {kNarrator, 0, "Just look at what you choose! Didn't you see \"boys only\"?"},
    {kHero, 0, "Are you kidding?"},
    {kHero, 0, "Oh......what the fuck!"},
    {kHero, 0, "I am going to the rooftop! Don't stop me!"},
    {kNarrator, 0, "You are doomed to be single! Bye!"},
};

// Follows the ghost of stage 4, not stage 3, whose entry in kStageEnds asks for no dialogue and so
// leaves plotNumber at 24. It leads into the CET-4 stage.
constexpr ScriptLine kLines24[] = {
    {kHero, 0, "College life is so boring!"},
    {kNarrator, 0, "You mean that you think this game is too easy?"},
    {kHero, 0, "Game? We are in a game now?"},
    {kNarrator, 0, "(This guy must be too deep into the game!)"},
    {kNarrator, 0, "No, how can life be a game?"},
    {kNarrator, 0, "I mean.....let's play something exciting!"},
    {kNarrator, 0, "Tell you a ghost story!"},
    {kHero, 0, "Go on!"},
    {kNarrator, 0, "Today is the time for CET-4!"},
    {kHero, 0, "......"},
    {kHero, 0, "It's no scaring, I'm ready to go for it without reviewing."},
    {kHero, 0, "Come on!"},
};

// Played between the two exam stages, after the CET-4 boss is beaten and before the CET-6 layer is
// added.
constexpr ScriptLine kLines25[] = {
    {kHero, 0, "So easy!"},
    {kHero, 0, "We will be unoccupied for the next month!"},
    {kHero, 0, "Let's play Hearth Stone for a while and then discuss our travelling plan!"},
    {kNarrator, 0, "No! No! No!"},
    {kNarrator, 0, "I will tell you a ghost story again!"},
    {kHero, 0, "Oh, shit!"},
    {kNarrator, 0, "We need to take the CET-6 today!"},
    {kHero, 0, "What?"},
    {kHero, 0, "We have just finished the CET-4!"},
    {kHero, 0, "There must be some problems with the rate of progress!"},
    {kHero, 0, "We cannot take the CET-6 without the grade of CET-4!"},
    {kNarrator, 0, "Yep.....the design of the game has some problems."},
    {kNarrator, 0, "How can players hit two bosses continuously!"},
    {kHero, 0, "I want out!"},
    {kNarrator, 0, "Whatever, the game setting is just like that."},
    {kHero, 0, "........"},
};

// Played after the failed CET-6 exam, when stage has already become kWon. The stage machine waits
// while plot2IsOver is false, so the victory overlay comes after this dialogue.
constexpr ScriptLine kLines26[] = {
    {kHero, 0, "God damn it!"},
    {kHero, 0, "Why I didn't pass the exam without rhyme or reason?"},
    {kNarrator, 0, "CET-6 is not as easy as you think."},
    {kHero, 0, "Oh, no!"},
    {kHero, 0, "I Bi your elder brother!"},
    {kHero, 0, "I have Bied a dog!"},
    {kHero, 0, "I Bi Bi Bi Bi Bi Bi~~~~~"},
    {kHero, 0, "Bi Bi Bi Bi Bi Bi........"},
    {kNarrator, 0, "Take it easy, man."},
    {kNarrator, 0, "Let me tell you another ghost story!"},
    {kHero, 0, "Fuck off!"},
    {kNarrator, 0, "Okay, so be it. That fish is really angry"},
};

// Must equal SecondLevel::kFirstScript, or the story would open with the wrong dialogue or none.
constexpr int kFirstNumber = 21;
// The position gives the number: the first entry is 21, the sixth 26. An entry inserted in the
// middle would shift all later dialogues by one stage end. The lengths are taken from the arrays,
// so lines can be added to a script without a change here.
constexpr Script kScripts[] = {
    {kLines21, std::size(kLines21)}, {kLines22, std::size(kLines22)},
    {kLines23, std::size(kLines23)}, {kLines24, std::size(kLines24)},
    {kLines25, std::size(kLines25)}, {kLines26, std::size(kLines26)},
};

} // namespace

// The result points into a table that lives as long as the program, so the caller must not free it
// and may keep it.
const Script* secondLevelScript(int number) {
    // 21 gives index 0 and 26 gives 5, while 20 gives -1 and 27 gives 6, which both return null.
    const int index = number - kFirstNumber;
    if (index < 0 || index >= static_cast<int>(std::size(kScripts)))
        return nullptr;
    return &kScripts[index];
}
