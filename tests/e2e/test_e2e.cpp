// The real game in a real X server, driven by key events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <thread>

#include "frames.h"
#include "harness.h"

using namespace e2e;
using namespace std::chrono_literals;

namespace {

// Given to Game as the saved text, this starts a run with no save file. It is also what Saved()
// returns when there is none.
const std::string NO_FILE = "<none>";
const std::string START = "Enter a number and press ENTER!";

// raylib logs each line with a level; anything else would be the game's own.
void ExpectOnlyRaylibOutput(const std::string &output)
{
    std::istringstream lines(output);
    int count = 0;
    for (std::string line; std::getline(lines, line); count++) {
        // rfind with position 0 can only match at the start of the line, so each test means
        // "starts with". An empty line matches no prefix and fails too.
        const bool raylib = line.rfind("INFO: ", 0) == 0 || line.rfind("WARNING: ", 0) == 0 ||
                            line.rfind("ERROR: ", 0) == 0 || line.rfind("DEBUG: ", 0) == 0;
        EXPECT_TRUE(raylib) << "not a raylib log line: " << line;
    }
    // Without this, empty output would skip the loop and pass.
    EXPECT_GT(count, 0) << "raylib logs its start-up";
}

// GoogleTest builds a new fixture for each test, so no test sees another's X server. Each test's
// Game is a local variable and is destroyed before x, while its display still exists.
class EndToEnd : public ::testing::Test {
protected:
    XServer x;

    // The program must still be there a few frames after a key.
    static void ExpectStillRunning(Game &game)
    {
        // A program that is just shutting down could still count as running right after the key,
        // so it gets time to exit first.
        std::this_thread::sleep_for(200ms);
        EXPECT_TRUE(game.Proc().Running());
    }
};

}  // namespace

TEST_F(EndToEnd, MenuShowsTheSavedBalanceAndEscEndsTheProgram)
{
    Game game(x, "15");
    game.ExpectFrame(MenuFrame("15"), "menu");

    // The balance line, found by its colour alone.
    const Extent green = FindColor(x.Capture(), GREEN, 0, 100);
    // FindColor leaves every bound at -1 when nothing matches, so a missing balance line fails
    // here, although the maxY check alone would accept it.
    EXPECT_EQ(green.minX, 580);
    EXPECT_GE(green.minY, 20);
    EXPECT_LE(green.maxY, 44);

    game.Press("Escape");
    // Wait gives -1 on a timeout, so comparing with 0 checks both that the game ended in time and
    // that it ended cleanly.
    EXPECT_EQ(game.Proc().Wait(5s), 0);
    EXPECT_EQ(game.Saved(), "15");
    EXPECT_EQ(game.Files(), std::vector<std::string>{"save.txt"});
    ExpectOnlyRaylibOutput(game.Output());
}

TEST_F(EndToEnd, WithoutAFileTheMenuShowsZeroAndTheCloseButtonEndsTheProgram)
{
    Game game(x, NO_FILE);
    game.ExpectFrame(MenuFrame("0"), "menu");
    x.RequestClose("Zembrio");
    EXPECT_EQ(game.Proc().Wait(5s), 0);
    EXPECT_TRUE(game.Files().empty()) << "nothing is saved on the way out";
}

TEST_F(EndToEnd, EscGoesBackFromEveryOtherScreenAndCloseWorksThere)
{
    Game game(x, "-3");
    game.ExpectFrame(MenuFrame("-3"), "menu");
    game.Press("t");
    game.ExpectFrame(TutorialFrame(), "tutorial");
    EXPECT_TRUE(FindColor(x.Capture(), GREEN, 0, 100).Empty()) << "no balance line on the tutorial";
    game.Press("Escape");
    game.ExpectFrame(MenuFrame("-3"), "menu after ESC on the tutorial");
    // ESC is raylib's default exit key, so a matching menu frame is not enough: the same key press
    // could also end the program.
    ExpectStillRunning(game);

    game.Press("t");
    game.ExpectFrame(TutorialFrame(), "tutorial again");
    // These keys must change nothing, so they are tapped: Press would wait for a screen change
    // until its timeout.
    x.TapEach({"1", "Return", "s", "KP_Enter"});
    game.ExpectFrame(TutorialFrame(), "tutorial after idle keys");
    game.Press("b");
    game.ExpectFrame(MenuFrame("-3"), "menu after B");

    game.Press("s");
    game.ExpectFrame(GameFrame("-3", {}), "guessing round");
    game.Press("Escape");
    game.ExpectFrame(MenuFrame("-3"), "menu after ESC on the round");
    ExpectStillRunning(game);

    game.Press("Return");
    game.ExpectFrame(GameFrame("-3", {}), "round started with ENTER");
    x.RequestClose("Zembrio");
    EXPECT_EQ(game.Proc().Wait(5s), 0);
    EXPECT_EQ(game.Saved(), "-3");
}

TEST_F(EndToEnd, KeypadEnterStartsNothing)
{
    Game game(x, "4");
    game.ExpectFrame(MenuFrame("4"), "menu");
    x.Tap("KP_Enter");
    // ExpectFrame returns as soon as the frame matches, and the menu already does. The pause gives
    // a wrongly started round time to appear.
    std::this_thread::sleep_for(200ms);
    game.ExpectFrame(MenuFrame("4"), "menu after keypad Enter");
}

TEST_F(EndToEnd, ResetConfirmationCancelsOrWipes)
{
    Game game(x, "37");
    game.ExpectFrame(MenuFrame("37"), "menu");
    game.Press("r");
    game.ExpectFrame(ConfirmFrame(), "confirmation");
    EXPECT_TRUE(FindColor(x.Capture(), GREEN, 0, 100).Empty()) << "no balance line on the confirmation";
    game.Press("n");
    game.ExpectFrame(MenuFrame("37"), "menu after N");

    game.Press("r");
    game.ExpectFrame(ConfirmFrame(), "confirmation again");
    x.TapEach({"s", "t", "Return", "1"});
    game.ExpectFrame(ConfirmFrame(), "confirmation after idle keys");
    game.Press("Escape");
    game.ExpectFrame(MenuFrame("37"), "menu after ESC");
    ExpectStillRunning(game);
    EXPECT_EQ(game.Saved(), "37");

    game.Press("r");
    game.ExpectFrame(ConfirmFrame(), "confirmation for Y");
    game.Press("y");
    game.ExpectFrame(MenuFrame("0"), "menu after Y");
    // The game is still running here, so the reset balance must be written on Y itself, not on
    // exit.
    EXPECT_EQ(game.Saved(), "0");
    game.Press("Escape");
    EXPECT_EQ(game.Proc().Wait(5s), 0);
    EXPECT_EQ(game.Files(), std::vector<std::string>{"save.txt"});
}

TEST_F(EndToEnd, AWholeGameWithKnownSecrets)
{
    // With time() fixed, the secrets are the C library's own sequence from it.
    const std::vector<int> secrets = SecretsFor(FIXED_TIME, 2);
    const std::string firstText = std::to_string(secrets[0]), secondText = std::to_string(secrets[1]);

    Game game(x, "10", FixedTime());
    game.ExpectFrame(MenuFrame("10"), "menu");
    game.Press("s");
    game.ExpectFrame(GameFrame("10", {}), "new round");

    game.Type("0");
    game.Press("Return");
    // Every guess costs 1, even a wrong one: 10 becomes 9 here and 8 after the next.
    game.ExpectFrame(GameFrame("9", {1, 1, "", false, "Too low! Try again.", RED}), "after a low guess");

    // Three digits less one leave 99, which must lie above the first secret for the "Too high!"
    // below.
    game.Type("999");
    game.Press("BackSpace");
    game.ExpectFrame(GameFrame("9", {1, 1, "99", false, "Too low! Try again.", RED}), "after a backspace");
    game.Press("Return");
    game.ExpectFrame(GameFrame("8", {1, 2, "", false, "Too high! Try again.", RED}), "after a high guess");
    EXPECT_EQ(game.Saved(), "10") << "losses are not saved";

    game.Type(firstText);
    game.ExpectFrame(GameFrame("8", {1, 2, firstText, false, "Too high! Try again.", RED}), "the guess typed");
    game.Press("Return");
    const Round won = {1, 3, "", true, "Correct! You win +$8!", LIME};
    // The winning guess is paid for as well: 8 - 1 + 8 = 15. The win also writes the balance, so
    // the file jumps from 10 to 15.
    game.ExpectFrame(GameFrame("15", won), "after the win");
    EXPECT_EQ(game.Saved(), "15");

    x.Tap("5");
    game.ExpectFrame(GameFrame("15", won), "digits while won");
    x.Tap("KP_Enter");
    game.ExpectFrame(GameFrame("15", won), "keypad Enter while won");
    game.Press("Return");
    const Round next = {2, 0, "", false, "New round! Enter a number.", LIGHTGRAY};
    game.ExpectFrame(GameFrame("15", next), "the next round");

    // The keypad's digits type digits; its Enter submits nothing.
    std::vector<std::string> keypad;
    // Builds X key names, so a secret of 42 would give KP_4 and KP_2.
    for (char digit : secondText) keypad.push_back(std::string("KP_") + digit);
    game.PressEach(keypad);
    // Only the typed text may differ from the new round's frame; message, guess count and balance
    // stay.
    Round typed = next;
    typed.guess = secondText;
    game.ExpectFrame(GameFrame("15", typed), "keypad digits");
    x.Tap("KP_Enter");
    game.ExpectFrame(GameFrame("15", typed), "keypad Enter");
    game.Press("Return");
    game.ExpectFrame(GameFrame("22", {2, 1, "", true, "Correct! You win +$8!", LIME}), "the second win");
    EXPECT_EQ(game.Saved(), "22");

    game.Press("Escape");
    game.ExpectFrame(MenuFrame("22"), "menu");
    game.Press("s");
    // Leaving for the menu resets the guess count and the message, while round 2 and the balance
    // of 22 carry over.
    game.ExpectFrame(GameFrame("22", {2, 0, "", false, START, LIGHTGRAY}), "a new game keeps the round number");
    // Only two secrets were computed, but 0 is too low for any secret above it, so this one need
    // not be known.
    game.Type("0");
    game.Press("Return");
    game.ExpectFrame(GameFrame("21", {2, 1, "", false, "Too low! Try again.", RED}), "a loss after the wins");
    x.RequestClose("Zembrio");
    EXPECT_EQ(game.Proc().Wait(5s), 0);
    EXPECT_EQ(game.Saved(), "22") << "the loss after the last win is not kept";
}
