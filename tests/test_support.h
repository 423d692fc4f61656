// Helpers shared by the in-process tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fake_raylib.h"
#include "game_state.h"

inline bool operator==(Color a, Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

inline void PrintTo(Color c, std::ostream *os)
{
    *os << "{" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << "}";
}

// The real main(), compiled into the tests under this name.
int RunZembrio();

// One expected line of text: a centred one gives x = CENTRED.
constexpr int CENTRED = -1;
struct Line {
    const char *text;
    int x;
    int y;
    int fontSize;
    Color color;
};

// The main menu's lines below the balance line.
inline const std::vector<Line> MENU_LINES = {
    {"ZEMBRIO", CENTRED, 150, 40, GOLD},
    {"[S] Start game", CENTRED, 280, 20, RAYWHITE},
    {"[T] Show tutorial", CENTRED, 330, 20, RAYWHITE},
    {"[R] Reset balance", CENTRED, 450, 16, RED},
    {"Press the corresponding key", CENTRED, 540, 14, GRAY},
};

// Checks that the draws are exactly these lines of text, in this order.
inline void ExpectLines(const std::vector<fake::Draw> &draws, const std::vector<Line> &lines)
{
    ASSERT_EQ(draws.size(), lines.size());
    for (size_t i = 0; i < lines.size(); i++) {
        SCOPED_TRACE(lines[i].text);
        const fake::Draw &draw = draws[i];
        EXPECT_FALSE(draw.isRectangle);
        EXPECT_EQ(draw.text, lines[i].text);
        const int x = lines[i].x == CENTRED ? 400 - MeasureText(lines[i].text, lines[i].fontSize) / 2 : lines[i].x;
        EXPECT_EQ(draw.x, x);
        EXPECT_EQ(draw.y, lines[i].y);
        EXPECT_EQ(draw.fontSize, lines[i].fontSize);
        EXPECT_EQ(draw.color, lines[i].color);
    }
}

// Runs each test in a fresh empty working directory, where "save.txt" lives.
class InTempDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = std::filesystem::current_path();
        char pattern[] = "/tmp/zembrio-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::filesystem::current_path(dir);
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path previous, dir;
};

std::string ReadFile(const std::string &path);
void WriteFile(const std::string &path, const std::string &bytes);
bool PathExists(const std::string &path);
