/*
 * Runs the whole program through RunZembrio against scripted input and inspects the frames, the
 * window record and the save file afterwards. Each test writes "save.txt" if it needs one, calls
 * fake::Reset with one input per frame, runs, and only then reads fake::Frames. The run ends
 * through the close button, ESC on the menu or the end of the script. The last test calls the
 * shared drawing functions directly, without a run.
 */
#include "test_support.h"

namespace {

// This input asks for the close before its frame, so it adds no entry to the recorded frames.
const fake::Input CLOSE_BUTTON = {{}, "", true};

// A frame without draws gives an empty string, so the comparison fails cleanly instead of indexing
// an empty vector.
std::string FirstText(const fake::Frame &frame)
{
    return frame.draws.empty() ? "" : frame.draws[0].text;
}

}  // namespace

class FrameLoop : public InTempDir {};

TEST_F(FrameLoop, StartsOnTheMenuWithTheSavedBalance)
{
    WriteFile("save.txt", "15");
    fake::Reset({{}});
    EXPECT_EQ(RunZembrio(), 0);

    const fake::Window &window = fake::WindowInfo();
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 600);
    EXPECT_EQ(window.title, "Zembrio");
    EXPECT_EQ(window.targetFps, 60);
    EXPECT_EQ(window.closeCalls, 1);

    ASSERT_EQ(fake::Frames().size(), 1u);
    const fake::Frame &frame = fake::Frames()[0];
    EXPECT_EQ(frame.clears, 1);
    EXPECT_EQ(frame.background, (Color{24, 24, 24, 255}));
    // GetColor unpacks red, green, blue and alpha from the high byte down: 0x18 is 24 and 0xFF is
    // 255, the same colour as above.
    EXPECT_EQ(frame.background, GetColor(0x181818FF));
    std::vector<Line> lines = {{"Balance: 15$", 580, 20, 24, GREEN}};
    lines.insert(lines.end(), MENU_LINES.begin(), MENU_LINES.end());
    ExpectLines(frame.draws, lines);
    EXPECT_EQ(frame.exitKey, KEY_ESCAPE);
}

TEST_F(FrameLoop, WithoutAFileTheBalanceIsZero)
{
    fake::Reset({{}});
    RunZembrio();
    ASSERT_EQ(fake::Frames().size(), 1u);
    EXPECT_EQ(FirstText(fake::Frames()[0]), "Balance: 0$");
    EXPECT_FALSE(PathExists("save.txt"));
}

TEST_F(FrameLoop, EveryScreenSwitchShowsInItsOwnFrame)
{
    WriteFile("save.txt", "-3");
    fake::Reset({{{KEY_T}}, {{KEY_B}}, {{KEY_T}}, {{KEY_ESCAPE}}, {{KEY_R}}, {{KEY_N}}, {{KEY_R}},
                 {{KEY_ESCAPE}}, {{KEY_S}}, {{KEY_ESCAPE}}, {{KEY_ENTER}}, {{KEY_ESCAPE}}, {{KEY_ESCAPE}}});
    EXPECT_EQ(RunZembrio(), 0);

    // The last ESC, pressed while the menu showed, ends the run before a frame.
    const struct {
        // The menu and the guessing round both start with the balance line, so this text alone
        // cannot tell them apart. The exit key does: ESC on the menu, KEY_NULL on the other
        // screens, where ESC has to reach the screen instead of ending the run.
        const char *first;  // the frame's first line tells the screen
        int exitKey;
    } expected[] = {
        {"TUTORIAL", KEY_NULL},      {"Balance: -3$", KEY_ESCAPE}, {"TUTORIAL", KEY_NULL},
        {"Balance: -3$", KEY_ESCAPE}, {"ARE YOU SURE?", KEY_NULL},  {"Balance: -3$", KEY_ESCAPE},
        {"ARE YOU SURE?", KEY_NULL},  {"Balance: -3$", KEY_ESCAPE}, {"Balance: -3$", KEY_NULL},
        {"Balance: -3$", KEY_ESCAPE}, {"Balance: -3$", KEY_NULL},   {"Balance: -3$", KEY_ESCAPE},
    };
    const auto &frames = fake::Frames();
    // Must stop the test on a mismatch, because the loop indexes expected by the frame number.
    // Thirteen inputs give twelve frames.
    ASSERT_EQ(frames.size(), std::size(expected));
    for (size_t i = 0; i < frames.size(); i++) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(FirstText(frames[i]), expected[i].first);
        EXPECT_EQ(frames[i].exitKey, expected[i].exitKey);
        if (expected[i].exitKey == KEY_NULL && std::string(expected[i].first) == "Balance: -3$") {
            EXPECT_EQ(frames[i].draws.at(1).text, "Round: 1") << "the guessing round";
        }
    }
    EXPECT_EQ(ReadFile("save.txt"), "-3");
}

TEST_F(FrameLoop, CloseButtonEndsTheRunOnAnyScreen)
{
    // One entry for each screen: the menu, the tutorial, the game and the reset confirmation. The
    // close request comes second, so one frame is drawn and the third input is never played.
    const std::vector<int> screenKeys[] = {{}, {KEY_T}, {KEY_S}, {KEY_R}};
    for (const auto &keys : screenKeys) {
        SCOPED_TRACE(::testing::PrintToString(keys));
        fake::Reset({{keys}, CLOSE_BUTTON, {}});
        EXPECT_EQ(RunZembrio(), 0);
        EXPECT_EQ(fake::Frames().size(), 1u);
        EXPECT_EQ(fake::WindowInfo().closeCalls, 1);
    }
}

TEST_F(FrameLoop, NoWindowMeansNoFrameAndNothingToClose)
{
    fake::Reset({{}, {}}, false);
    EXPECT_EQ(RunZembrio(), 0);
    EXPECT_TRUE(fake::Frames().empty());
    EXPECT_EQ(fake::WindowInfo().closeCalls, 0);
}

TEST_F(FrameLoop, LossesAreNotSavedAndTheNextRunStartsFromTheFile)
{
    WriteFile("save.txt", "15");
    // 0 and 999 lie outside 1 to 100, so both always lose.
    fake::Reset({{{KEY_S}}, {{}, "0"}, {{KEY_ENTER}}, {{}, "999"}, {{KEY_ENTER}}, {{KEY_ESCAPE}}, {{KEY_T}},
                 {{KEY_B}}, CLOSE_BUTTON});
    RunZembrio();
    // The last frame is the menu again after KEY_B. Two misses at 1 each take 15 down to 13 in
    // memory only.
    EXPECT_EQ(FirstText(fake::Frames().back()), "Balance: 13$");
    EXPECT_EQ(ReadFile("save.txt"), "15");

    fake::Reset({{}});
    RunZembrio();
    EXPECT_EQ(FirstText(fake::Frames().back()), "Balance: 15$");
}

TEST(SharedDrawing, CentredTextDropsTheHalfPixel)
{
    // Throws away draws recorded earlier, so the next TakeDraws returns just the three lines
    // below.
    fake::TakeDraws();
    // Integer division makes half of 31 equal 15, so x is 400 - 15 = 385.
    DrawCenteredText("abc", 20, 77, GOLD);  // the stand-in measures 31 pixels
    DrawBalanceLine(-3);
    DrawBalanceLine(2147483647);
    ExpectLines(fake::TakeDraws(), {
        {"abc", 385, 77, 20, GOLD},
        {"Balance: -3$", 580, 20, 24, GREEN},
        {"Balance: 2147483647$", 580, 20, 24, GREEN},
    });
}
