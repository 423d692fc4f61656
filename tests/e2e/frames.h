// The frames a player should see, written out line by line with the
// palette's values, for the reference program to draw.
#pragma once

#include <string>

#include "harness.h"

namespace e2e {

// raylib defines these names as macros, so this header cannot share a source file with raylib.h.
constexpr Rgb RAYWHITE = {245, 245, 245}, GOLD = {255, 203, 0}, GREEN = {0, 228, 48}, RED = {230, 41, 55},
              LIME = {0, 158, 47}, GRAY = {130, 130, 130}, DARKGRAY = {80, 80, 80}, LIGHTGRAY = {200, 200, 200},
              BLUE = {0, 121, 241}, ORANGE = {255, 161, 0};
constexpr Rgb BACKGROUND = {24, 24, 24};

inline Item BalanceLine(const std::string &balance) { return {"Balance: " + balance + "$", 580, 20, 24, GREEN}; }

// An Item gives y before the font size, while DrawCenteredText takes the size first: the game's
// "40, 150" for the title is "150, 40" here.
inline Frame MenuFrame(const std::string &balance)
{
    return {BalanceLine(balance),
            {"ZEMBRIO", CENTRED, 150, 40, GOLD},
            {"[S] Start game", CENTRED, 280, 20, RAYWHITE},
            {"[T] Show tutorial", CENTRED, 330, 20, RAYWHITE},
            {"[R] Reset balance", CENTRED, 450, 16, RED},
            {"Press the corresponding key", CENTRED, 540, 14, GRAY}};
}

inline Frame TutorialFrame()
{
    return {{"TUTORIAL", CENTRED, 80, 30, GOLD},
            {"- The computer chooses a secret number between 1 and 100.", 50, 180, 20, RAYWHITE},
            {"- Each guess costs exactly $1.", 50, 220, 20, RAYWHITE},
            {"- Guess the number correctly and win $8.", 50, 260, 20, RAYWHITE},
            {"- The game tells you whether your guess was too high or too low.", 50, 300, 20, RAYWHITE},
            {"- Your balance is saved automatically!", 50, 340, 20, GREEN},
            {"[B] Back to main menu", CENTRED, 480, 20, GOLD}};
}

inline Frame ConfirmFrame()
{
    return {{"ARE YOU SURE?", CENTRED, 180, 32, RED},
            {"Your entire saved balance will be deleted!", CENTRED, 240, 20, RAYWHITE},
            {"[Y] YES, DELETE EVERYTHING", CENTRED, 340, 20, RED},
            {"[N] NO, CANCEL", CENTRED, 390, 20, LIME}};
}

// The defaults are the state StartGame leaves in the first round, so GameFrame("10", {}) is the
// screen right after starting from the menu.
struct Round {
    int round = 1;
    int attempts = 0;
    std::string guess;  // typed digits
    bool won = false;
    std::string message = "Enter a number and press ENTER!";
    Rgb messageColor = LIGHTGRAY;
};

inline Frame GameFrame(const std::string &balance, const Round &r)
{
    // The last entry is the guess box. Empty text with a positive width makes Describe write a
    // rectangle, here "R 340 240 120 50 130 130 130"; its font size of 0 is not used.
    Frame frame = {BalanceLine(balance),
                   {"Round: " + std::to_string(r.round), 40, 20, 24, BLUE},
                   {"Attempts: " + std::to_string(r.attempts), 40, 50, 20, ORANGE},
                   {"Guess the number (1-100):", CENTRED, 180, 24, RAYWHITE},
                   {"", 340, 240, 0, GRAY, 120, 50}};
    if (!r.guess.empty()) frame.push_back({r.guess, CENTRED, 250, 28, RAYWHITE});
    else if (!r.won) frame.push_back({"???", CENTRED, 250, 28, DARKGRAY});
    frame.push_back({r.message, CENTRED, 340, 20, r.messageColor});
    if (r.won) frame.push_back({"Press ENTER for the next round!", CENTRED, 420, 18, GOLD});
    frame.push_back({"[ESC] Back to menu", 40, 560, 16, GRAY});
    return frame;
}

}  // namespace e2e
