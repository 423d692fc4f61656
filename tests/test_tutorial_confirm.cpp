/*
 * Checks the tutorial and reset-confirmation screens by feeding fake key presses to their update
 * functions and comparing the resulting state, the save file and the recorded text draws. Most
 * update tests start from the same half-played round, so a key that changes more than the screen
 * or balance shows up as a difference. The save file is named by a relative path, so these tests
 * depend on the working directory their fixtures provide.
 */
#include "test_support.h"

namespace {

// Keys that act on some screen but must do nothing on these two.
const std::vector<int> IDLE_KEYS = {KEY_S, KEY_T, KEY_R, KEY_ENTER, KEY_KP_ENTER, KEY_ONE, KEY_BACKSPACE, KEY_SPACE};

// The values differ from one another so that a mixed-up or cleared field is noticed. Fields not
// set here, such as roundWon, keep their defaults.
GameState RoundInProgress(GameScreen screen)
{
    GameState state;
    state.currentScreen = screen;
    state.balance = 23;
    state.secretNumber = 61;
    TextCopy(state.guessText, "12");
    state.guessLength = 2;
    TextCopy(state.messageText, "Too low! Try again.");
    state.messageColor = RED;
    state.attempts = 4;
    state.roundNumber = 3;
    return state;
}

// The literals must match those in RoundInProgress. Balance and screen are left out because they
// differ by case, so callers check them.
void ExpectRoundUntouched(const GameState &state)
{
    EXPECT_EQ(state.secretNumber, 61);
    EXPECT_STREQ(state.guessText, "12");
    EXPECT_EQ(state.guessLength, 2);
    EXPECT_STREQ(state.messageText, "Too low! Try again.");
    // The parentheses are needed because raylib's RED is a macro with commas inside braces, which
    // EXPECT_EQ would take for extra arguments.
    EXPECT_EQ(state.messageColor, (RED));
    EXPECT_FALSE(state.roundWon);
    EXPECT_EQ(state.attempts, 4);
    EXPECT_EQ(state.roundNumber, 3);
}

}  // namespace

class TutorialScreen : public InTempDir {};

TEST_F(TutorialScreen, BOrEscGoBackAndNothingElseActs)
{
    // Y and N act on the confirmation screen, so a row proves they do nothing here.
    const struct {
        std::vector<int> keys;
        const char *chars;
        GameScreen screen;
    } cases[] = {
        {{KEY_B}, "b", SCREEN_MENU},
        {{KEY_ESCAPE}, "", SCREEN_MENU},
        {{KEY_B, KEY_ESCAPE}, "", SCREEN_MENU},
        {IDLE_KEYS, "12x", SCREEN_TUTORIAL},
        {{KEY_Y, KEY_N}, "yn", SCREEN_TUTORIAL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        GameState state = RoundInProgress(SCREEN_TUTORIAL);
        fake::SetInput({c.keys, c.chars});
        UpdateTutorialScreen(state);
        EXPECT_EQ(state.currentScreen, c.screen);
        EXPECT_EQ(state.balance, 23);
        ExpectRoundUntouched(state);
    }
    // One check after the loop covers all the cases, since none of them creates the file itself.
    EXPECT_FALSE(PathExists("save.txt"));
}

TEST_F(TutorialScreen, DrawsItsSevenLines)
{
    // Drops the draws recorded so far, so that only those of the next call are compared.
    fake::TakeDraws();
    DrawTutorialScreen(GameState{});
    ExpectLines(fake::TakeDraws(), {
        {"TUTORIAL", CENTRED, 80, 30, GOLD},
        {"- The computer chooses a secret number between 1 and 100.", 50, 180, 20, RAYWHITE},
        {"- Each guess costs exactly $1.", 50, 220, 20, RAYWHITE},
        {"- Guess the number correctly and win $8.", 50, 260, 20, RAYWHITE},
        {"- The game tells you whether your guess was too high or too low.", 50, 300, 20, RAYWHITE},
        {"- Your balance is saved automatically!", 50, 340, 20, GREEN},
        {"[B] Back to main menu", CENTRED, 480, 20, GOLD},
    });
}

class ConfirmResetScreen : public InTempDir {};

TEST_F(ConfirmResetScreen, YResetsNOrEscCancel)
{
    // When Y is pressed together with N or Escape, the reset wins.
    const struct {
        std::vector<int> keys;
        GameScreen screen;
        int32_t balance;
        const char *saved;  // nullptr: the file is left as it was
    } cases[] = {
        {{KEY_Y}, SCREEN_MENU, 0, "0"},
        {{KEY_Y, KEY_N}, SCREEN_MENU, 0, "0"},
        {{KEY_Y, KEY_ESCAPE}, SCREEN_MENU, 0, "0"},
        {{KEY_N}, SCREEN_MENU, 23, nullptr},
        {{KEY_ESCAPE}, SCREEN_MENU, 23, nullptr},
        {{KEY_N, KEY_ESCAPE}, SCREEN_MENU, 23, nullptr},
        {IDLE_KEYS, SCREEN_CONFIRM_RESET, 23, nullptr},
        {{KEY_B}, SCREEN_CONFIRM_RESET, 23, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        // Rewritten for each case, because a case with Y leaves "0" behind.
        WriteFile("save.txt", "23");
        GameState state = RoundInProgress(SCREEN_CONFIRM_RESET);
        // The typed characters include "y" in every case, yet the N and idle rows still expect 23:
        // only key presses may confirm.
        fake::SetInput({c.keys, "yn1"});
        UpdateConfirmResetScreen(state);
        EXPECT_EQ(state.currentScreen, c.screen);
        EXPECT_EQ(state.balance, c.balance);
        EXPECT_EQ(ReadFile("save.txt"), c.saved ? c.saved : "23");
        ExpectRoundUntouched(state);
    }
}

TEST_F(ConfirmResetScreen, ResetFromANegativeBalance)
{
    GameState state = RoundInProgress(SCREEN_CONFIRM_RESET);
    // The reset must set the balance to zero even when that raises it, here from -41 to 0.
    state.balance = -41;
    fake::SetInput({{KEY_Y}});
    UpdateConfirmResetScreen(state);
    EXPECT_EQ(state.balance, 0);
    EXPECT_EQ(ReadFile("save.txt"), "0");
}

TEST_F(ConfirmResetScreen, ResetReplacesEvenAnUnreadableFile)
{
    WriteFile("save.txt", "500");
    GameState state = RoundInProgress(SCREEN_CONFIRM_RESET);
    // With this flag set the reset must still overwrite the file, turning "500" into "0", and
    // clear the flag.
    state.balanceUnreadable = true;
    fake::SetInput({{KEY_Y}});
    UpdateConfirmResetScreen(state);
    EXPECT_EQ(ReadFile("save.txt"), "0");
    EXPECT_FALSE(state.balanceUnreadable) << "later wins are saved again";
}

TEST_F(ConfirmResetScreen, UnwritableFileStillZeroesTheBalanceShown)
{
    // A directory with the save file's name makes opening it for writing fail.
    std::filesystem::create_directory("save.txt");
    GameState state = RoundInProgress(SCREEN_CONFIRM_RESET);
    fake::Reset({{{KEY_Y}}});
    // Runs a whole frame, update and then draw, so the menu must already show 0 instead of 23.
    UpdateDrawFrame(state);
    EXPECT_EQ(state.balance, 0);
    EXPECT_EQ(state.currentScreen, SCREEN_MENU);
    ASSERT_EQ(fake::Frames().size(), 1u);
    EXPECT_EQ(fake::Frames()[0].draws.at(0).text, "Balance: 0$") << "the same frame shows the reset";
}

TEST_F(ConfirmResetScreen, DrawsItsFourCentredLines)
{
    fake::TakeDraws();
    DrawConfirmResetScreen(GameState{});
    ExpectLines(fake::TakeDraws(), {
        {"ARE YOU SURE?", CENTRED, 180, 32, RED},
        {"Your entire saved balance will be deleted!", CENTRED, 240, 20, RAYWHITE},
        {"[Y] YES, DELETE EVERYTHING", CENTRED, 340, 20, RED},
        {"[N] NO, CANCEL", CENTRED, 390, 20, LIME},
    });
}
