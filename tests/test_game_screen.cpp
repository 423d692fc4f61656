/*
 * Tests the guessing round by feeding it frames of input and comparing the whole visible state
 * afterwards. NewRound builds a round with a known secret, and Play sends each input through
 * UpdateDrawFrame, so updating and drawing alternate as they do in the program. The GameState
 * carries over between Play calls, which lets a test stop, check and continue the same round. The
 * table test covers typing, judging and saving; the later tests cover moving to the next round,
 * leaving and restarting, and the drawn layout.
 */
#include <optional>

#include "test_support.h"

namespace {

// The state wanted after the last frame of a case. The defaults describe the common outcome: still
// on the game screen, with no file written.
struct Expected {
    const char *guess;
    int32_t attempts;
    int32_t balance;
    const char *message;
    Color color;
    bool won;
    GameScreen screen = SCREEN_GAME;
    std::optional<std::string> saved = std::nullopt;  // "save.txt" afterwards, if any
};

struct Case {
    const char *name;
    std::vector<fake::Input> frames;
    Expected expected;
    // The starting balance stands last so that a case names it only when it matters, as for
    // negative values and the limits.
    int32_t balance = 10;
};

const char *const START = "Enter a number and press ENTER!";
const char *const HIGH = "Too high! Try again.";
const char *const LOW = "Too low! Try again.";
// The message names 8 but the balance rises by 7, from 10 to 17, because the winning guess costs 1
// like any other attempt.
const char *const WIN = "Correct! You win +$8!";

}  // namespace

class GameScreenFrames : public InTempDir {
protected:
    // A round of secret 42 that has just started from the menu.
    GameState NewRound(int32_t balance)
    {
        GameState state;
        state.balance = balance;
        // StartGame picks a random secret and leaves the screen alone, so the secret and the
        // screen must be set after it.
        StartGame(state);
        state.secretNumber = 42;
        state.currentScreen = SCREEN_GAME;
        return state;
    }

    // Each input is one frame of the real loop: update, then draw.
    void Play(GameState &state, const std::vector<fake::Input> &frames)
    {
        // Clears the recorded frames but not the GameState, so a later Play continues where the
        // previous one stopped.
        fake::Reset();
        for (const fake::Input &input : frames) {
            fake::SetInput(input);
            UpdateDrawFrame(state);
        }
    }
};

TEST_F(GameScreenFrames, TypingJudgingAndPaying)
{
    // Within one frame, characters come first, then BACKSPACE, then ENTER, then ESC. With "423",
    // BACKSPACE and ENTER together, the text becomes "423", then "42", and is judged as a win.
    // With ENTER and ESC together, the guess is still judged and paid before the menu appears. For
    // "win after misses", 10 loses 1 twice and gains 7, giving 15.
    const Case cases[] = {
        {"digits", {{{}, "42"}}, {"42", 0, 10, START, LIGHTGRAY, false}},
        {"digits over frames", {{{}, "4"}, {{}, "2"}}, {"42", 0, 10, START, LIGHTGRAY, false}},
        {"fourth digit dropped", {{{}, "5007"}}, {"500", 0, 10, START, LIGHTGRAY, false}},
        {"letters, signs and blanks dropped", {{{}, "a-+ 4x."}}, {"4", 0, 10, START, LIGHTGRAY, false}},
        {"backspace removes one", {{{}, "123"}, {{KEY_BACKSPACE}}}, {"12", 0, 10, START, LIGHTGRAY, false}},
        {"backspace on nothing", {{{KEY_BACKSPACE}}}, {"", 0, 10, START, LIGHTGRAY, false}},
        {"enter on nothing is free", {{{KEY_ENTER}}}, {"", 0, 10, START, LIGHTGRAY, false}},
        {"keypad enter is no command", {{{}, "42"}, {{KEY_KP_ENTER}}}, {"42", 0, 10, START, LIGHTGRAY, false}},
        {"too high", {{{}, "500"}, {{KEY_ENTER}}}, {"", 1, 9, HIGH, RED, false}},
        {"999 too high", {{{}, "999"}, {{KEY_ENTER}}}, {"", 1, 9, HIGH, RED, false}},
        {"0 too low", {{{}, "0"}, {{KEY_ENTER}}}, {"", 1, 9, LOW, RED, false}},
        {"000 too low", {{{}, "000"}, {{KEY_ENTER}}}, {"", 1, 9, LOW, RED, false}},
        {"042 is 42", {{{}, "042"}, {{KEY_ENTER}}}, {"", 1, 17, WIN, LIME, true, SCREEN_GAME, "17"}},
        {"win after misses", {{{}, "7"}, {{KEY_ENTER}}, {{}, "90"}, {{KEY_ENTER}}, {{}, "42"}, {{KEY_ENTER}}},
         {"", 3, 15, WIN, LIME, true, SCREEN_GAME, "15"}},
        {"digits, backspace, enter in one frame", {{{KEY_BACKSPACE, KEY_ENTER}, "423"}},
         {"", 1, 17, WIN, LIME, true, SCREEN_GAME, "17"}},
        {"backspace after digits, one frame", {{{}, "4"}, {{KEY_BACKSPACE}, "2"}}, {"4", 0, 10, START, LIGHTGRAY, false}},
        {"esc with enter: judged, paid, left", {{{}, "41"}, {{KEY_ESCAPE, KEY_ENTER}}},
         {"", 1, 9, LOW, RED, false, SCREEN_MENU}},
        {"esc with a win", {{{}, "42"}, {{KEY_ESCAPE, KEY_ENTER}}}, {"", 1, 17, WIN, LIME, true, SCREEN_MENU, "17"}},
        {"esc keeps the round", {{{}, "5"}, {{KEY_ESCAPE}}}, {"5", 0, 10, START, LIGHTGRAY, false, SCREEN_MENU}},
        {"below zero", {{{}, "1"}, {{KEY_ENTER}}, {{}, "2"}, {{KEY_ENTER}}}, {"", 2, -2, LOW, RED, false}, 0},
        {"a win below zero saves the sign", {{{}, "42"}, {{KEY_ENTER}}}, {"", 1, -3, WIN, LIME, true, SCREEN_GAME, "-3"}, -10},
        {"a win at the top stays there", {{{}, "42"}, {{KEY_ENTER}}},
         {"", 1, 2147483647, WIN, LIME, true, SCREEN_GAME, "2147483647"}, 2147483647},
        {"a loss at the bottom stays there", {{{}, "43"}, {{KEY_ENTER}}},
         {"", 1, -2147483647 - 1, HIGH, RED, false}, -2147483647 - 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one directory, so a file saved by an earlier win would make a later case
        // without a save fail.
        std::filesystem::remove("save.txt");
        GameState state = NewRound(c.balance);
        Play(state, c.frames);
        EXPECT_STREQ(state.guessText, c.expected.guess);
        EXPECT_EQ(state.guessLength, static_cast<int32_t>(strlen(c.expected.guess)));
        EXPECT_EQ(state.attempts, c.expected.attempts);
        EXPECT_EQ(state.balance, c.expected.balance);
        EXPECT_STREQ(state.messageText, c.expected.message);
        EXPECT_EQ(state.messageColor, c.expected.color);
        EXPECT_EQ(state.roundWon, c.expected.won);
        EXPECT_EQ(state.currentScreen, c.expected.screen);
        // Winning alone must not advance the round; that takes another ENTER.
        EXPECT_EQ(state.roundNumber, 1);
        if (c.expected.saved) {
            EXPECT_EQ(ReadFile("save.txt"), *c.expected.saved);
        } else {
            EXPECT_FALSE(PathExists("save.txt")) << "only a win writes the balance";
        }
    }
}

TEST_F(GameScreenFrames, AWinKeepsAnUnreadableFileAsItWas)
{
    WriteFile("save.txt", "500");
    GameState state = NewRound(0);
    state.balanceUnreadable = true;  // the file could not be read at start-up
    Play(state, {{{}, "42"}, {{KEY_ENTER}}});
    EXPECT_TRUE(state.roundWon);
    // The win still counts in memory, 0 to 7, although the flag keeps it from being written.
    EXPECT_EQ(state.balance, 7);
    EXPECT_EQ(ReadFile("save.txt"), "500");
}

TEST_F(GameScreenFrames, WinningEnterDoesNotStartTheNextRound)
{
    GameState state = NewRound(0);
    Play(state, {{{}, "42"}, {{KEY_ENTER}}});
    EXPECT_TRUE(state.roundWon);
    EXPECT_EQ(state.roundNumber, 1);

    // While won, typed characters stay in raylib's queue, never in the guess.
    fake::SetInput({{}, "7"});
    // The update is called directly, without drawing a frame, so the count below refers to this
    // input's own queue.
    UpdateGameScreen(state);
    EXPECT_EQ(fake::PendingChars(), 1);
    EXPECT_STREQ(state.guessText, "");

    Play(state, {{{KEY_KP_ENTER}}, {{KEY_BACKSPACE}, "3"}});
    EXPECT_TRUE(state.roundWon) << "only the main ENTER moves on";

    // Seeding twice with the same value makes the game draw the number predicted here. Another
    // rand call between the second srand and the new round would break the match.
    srand(99);
    const int nextSecret = rand() % 100 + 1;
    srand(99);
    Play(state, {{{KEY_ENTER}, "5"}});
    EXPECT_FALSE(state.roundWon);
    EXPECT_EQ(state.roundNumber, 2);
    EXPECT_EQ(state.attempts, 0);
    EXPECT_EQ(state.secretNumber, nextSecret);
    EXPECT_STREQ(state.messageText, "New round! Enter a number.");
    EXPECT_EQ(state.messageColor, (LIGHTGRAY));
    EXPECT_STREQ(state.guessText, "") << "the characters of the ENTER frame were typed while won";
    EXPECT_EQ(state.balance, 7);
}

TEST_F(GameScreenFrames, LeavingAndStartingAgainGivesAFreshRound)
{
    GameState state = NewRound(3);
    Play(state, {{{}, "42"}, {{KEY_ENTER}}, {{KEY_ENTER}}, {{}, "9"}, {{KEY_ENTER}}, {{}, "1"}, {{KEY_ESCAPE}}});
    ASSERT_EQ(state.currentScreen, SCREEN_MENU);
    ASSERT_EQ(state.roundNumber, 2);

    Play(state, {{{KEY_S}}});
    EXPECT_EQ(state.currentScreen, SCREEN_GAME);
    EXPECT_EQ(state.attempts, 0);
    EXPECT_STREQ(state.guessText, "");
    EXPECT_STREQ(state.messageText, "Enter a number and press ENTER!");
    EXPECT_EQ(state.messageColor, (LIGHTGRAY));
    EXPECT_EQ(state.roundNumber, 2) << "the round number counts on across games";
    EXPECT_EQ(state.balance, 9);

    // The ENTER that starts a game from the menu is not also a guess.
    Play(state, {{{KEY_ESCAPE}}, {{KEY_ENTER}, "5"}});
    // The menu handles this frame, so its ENTER and "5" never reach the guessing code; the
    // attempts stay 0 and the guess stays empty.
    EXPECT_EQ(state.currentScreen, SCREEN_GAME);
    EXPECT_EQ(state.attempts, 0);
    EXPECT_STREQ(state.guessText, "");
}

TEST_F(GameScreenFrames, DrawsTheRoundAsItStands)
{
    const auto draw = [](const GameState &state) {
        // Play has already recorded draws through UpdateDrawFrame. Emptying the record first
        // leaves only those of this one DrawGameScreen call.
        fake::TakeDraws();
        DrawGameScreen(state);
        return fake::TakeDraws();
    };
    const auto expectScreen = [](const std::vector<fake::Draw> &draws, const char *box, Color boxColor,
                                 bool prompt, const char *round, const char *attempts, const char *message,
                                 Color messageColor) {
        // Six lines of text and the box outline make seven draws; the prompt after a win makes
        // eight. Stopping here on a mismatch also protects the access to draws[3].
        ASSERT_EQ(draws.size(), prompt ? 8u : 7u);
        const fake::Draw &rect = draws[3];
        EXPECT_TRUE(rect.isRectangle);
        EXPECT_EQ(rect.x, 340);
        EXPECT_EQ(rect.y, 240);
        EXPECT_EQ(rect.width, 120);
        EXPECT_EQ(rect.height, 50);
        EXPECT_EQ(rect.color, (GRAY));
        std::vector<fake::Draw> text(draws);
        // ExpectLines rejects rectangles, so the outline, already checked above, is taken out. The
        // remaining lines keep their drawing order.
        text.erase(text.begin() + 3);
        std::vector<Line> lines = {
            {round, 40, 20, 24, BLUE},
            {attempts, 40, 50, 20, ORANGE},
            {"Guess the number (1-100):", CENTRED, 180, 24, RAYWHITE},
            {box, CENTRED, 250, 28, boxColor},
            {message, CENTRED, 340, 20, messageColor},
        };
        if (prompt) lines.push_back({"Press ENTER for the next round!", CENTRED, 420, 18, GOLD});
        lines.push_back({"[ESC] Back to menu", 40, 560, 16, GRAY});
        ExpectLines(text, lines);
    };

    GameState state = NewRound(5);
    state.roundNumber = 12;
    expectScreen(draw(state), "???", DARKGRAY, false, "Round: 12", "Attempts: 0", START, LIGHTGRAY);

    Play(state, {{{}, "7"}, {{KEY_ENTER}}, {{}, "05"}});
    // The box shows the text as typed, leading zero included, while the message and attempts still
    // belong to the earlier guess of 7.
    expectScreen(draw(state), "05", RAYWHITE, false, "Round: 12", "Attempts: 1", LOW, RED);

    // Two frames with one BACKSPACE each turn "05" into "0" and then into nothing, which brings
    // the placeholder back.
    Play(state, {{{KEY_BACKSPACE}}, {{KEY_BACKSPACE}}});
    expectScreen(draw(state), "???", DARKGRAY, false, "Round: 12", "Attempts: 1", LOW, RED);

    Play(state, {{{}, "42"}, {{KEY_ENTER}}});
    // After a win the guess is empty too, but the box stays blank instead of showing the
    // placeholder.
    expectScreen(draw(state), "", RAYWHITE, true, "Round: 12", "Attempts: 2", WIN, LIME);
}
