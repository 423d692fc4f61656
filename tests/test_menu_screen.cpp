/*
 * Tests the main menu's key handling, the preparation of a round by StartGame, and the lines the
 * menu draws. The functions are called directly on a GameState, one input at a time, without the
 * frame loop.
 */
#include "test_support.h"

class MenuScreen : public ::testing::Test {
protected:
    // Also drops earlier draws, so the drawing test sees only its own.
    void SetUp() override { fake::Reset(); }
    GameState state;
};

TEST_F(MenuScreen, KeysChooseTheScreenLaterTestsWinning)
{
    // The keys are tested in the order S or ENTER, T, R, and each match overwrites the screen. S
    // with T therefore prepares a round but ends on the tutorial, and adding R ends on the
    // confirmation.
    const struct {
        std::vector<int> keys;
        GameScreen screen;
        bool started;
    } cases[] = {
        {{}, SCREEN_MENU, false},
        {{KEY_S}, SCREEN_GAME, true},
        {{KEY_ENTER}, SCREEN_GAME, true},
        {{KEY_S, KEY_ENTER}, SCREEN_GAME, true},
        {{KEY_T}, SCREEN_TUTORIAL, false},
        {{KEY_R}, SCREEN_CONFIRM_RESET, false},
        {{KEY_S, KEY_T}, SCREEN_TUTORIAL, true},
        {{KEY_ENTER, KEY_R}, SCREEN_CONFIRM_RESET, true},
        {{KEY_T, KEY_R}, SCREEN_CONFIRM_RESET, false},
        {{KEY_S, KEY_T, KEY_R}, SCREEN_CONFIRM_RESET, true},
        {{KEY_KP_ENTER}, SCREEN_MENU, false},
        {{KEY_B, KEY_Y, KEY_N, KEY_ONE, KEY_BACKSPACE}, SCREEN_MENU, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        GameState s;
        s.attempts = 5;  // StartGame is seen by the attempts going back to 0
        fake::SetInput({c.keys});
        UpdateMenuScreen(s);
        EXPECT_EQ(s.currentScreen, c.screen);
        EXPECT_EQ(s.attempts, c.started ? 0 : 5);
    }
}

TEST_F(MenuScreen, StartGamePreparesANewRoundOnly)
{
    // Each field starts with a value StartGame would not leave by accident, such as secret 0,
    // which lies outside 1 to 100. Balance and round number get distinct values to prove they are
    // kept.
    state.balance = -4;
    state.roundNumber = 3;
    state.secretNumber = 0;
    TextCopy(state.guessText, "12");
    state.guessLength = 2;
    TextCopy(state.messageText, "Correct! You win +$8!");
    state.messageColor = LIME;
    state.roundWon = true;
    state.attempts = 6;

    srand(7);
    // rand() % 100 gives 0 to 99, so adding 1 gives 1 to 100. Reseeding with 7 makes StartGame
    // repeat this draw.
    const int expectedSecret = rand() % 100 + 1;
    srand(7);
    StartGame(state);

    EXPECT_EQ(state.secretNumber, expectedSecret);
    EXPECT_STREQ(state.guessText, "");
    EXPECT_EQ(state.guessLength, 0);
    EXPECT_STREQ(state.messageText, "Enter a number and press ENTER!");
    EXPECT_EQ(state.messageColor, (LIGHTGRAY));
    EXPECT_FALSE(state.roundWon);
    EXPECT_EQ(state.attempts, 0);
    EXPECT_EQ(state.roundNumber, 3);
    EXPECT_EQ(state.balance, -4);
    EXPECT_EQ(state.currentScreen, SCREEN_MENU) << "StartGame itself does not switch";
}

TEST_F(MenuScreen, SecretNumbersStayWithinOneToHundred)
{
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    srand(1);
    for (int i = 0; i < 10000; i++) {
        StartGame(state);
        ASSERT_GE(state.secretNumber, 1);
        ASSERT_LE(state.secretNumber, 100);
    }
}

TEST_F(MenuScreen, DrawsItsFiveCentredLines)
{
    DrawMenuScreen(state);
    // The count check inside ExpectLines also proves that DrawMenuScreen does not draw the balance
    // line itself.
    ExpectLines(fake::TakeDraws(), MENU_LINES);
}
