// The one record of the game's state and the few names every screen shares.
#pragma once

#include <cstdint>
#include <cstdio>

#include "raylib.h"

enum GameScreen {
    SCREEN_MENU = 0,
    SCREEN_TUTORIAL = 1,
    SCREEN_GAME = 2,
    SCREEN_CONFIRM_RESET = 3,
};

// Owned by the frame loop for the whole run; the screens only change its fields.
struct GameState {
    GameScreen currentScreen = SCREEN_MENU;
    int32_t balance = 0;  // whole dollars, may be negative
    int32_t secretNumber = 0;
    char guessText[4] = "";  // up to 3 digits and the terminating zero
    int32_t guessLength = 0;
    char messageText[60] = "Enter a number and press ENTER!";
    Color messageColor = {};  // StartGame sets it before it is ever drawn
    bool roundWon = false;
    int32_t attempts = 0;
    int32_t roundNumber = 1;
    // "save.txt" was there but could not be read at start-up: a win must not
    // replace the balance stored in it with one counted from 0.
    bool balanceUnreadable = false;
};

// What GetColor(0x181818FF) yields, as a constant so no call is needed per frame.
constexpr Color BACKGROUND_COLOR = {24, 24, 24, 255};

constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;

// Frame loop and shared drawing (main.cpp)
void UpdateDrawFrame(GameState &state);
void DrawCenteredText(const char *text, int fontSize, int y, Color color);
void DrawBalanceLine(int32_t balance);

// Balance file (balance_file.cpp)
int32_t LoadBalance(bool &unreadable);
int32_t ReadBalance(FILE *file);
void SaveBalance(int32_t balance);
int32_t ChangeBalance(int32_t balance, int32_t amount);

// Main menu (menu_screen.cpp)
void UpdateMenuScreen(GameState &state);
void StartGame(GameState &state);
void DrawMenuScreen(const GameState &state);

// Guessing round (game_screen.cpp)
void UpdateGameScreen(GameState &state);
void SubmitGuess(GameState &state);
void StartNextRound(GameState &state);
void DrawGameScreen(const GameState &state);

// Tutorial (tutorial_screen.cpp)
void UpdateTutorialScreen(GameState &state);
void DrawTutorialScreen(const GameState &state);

// Reset confirmation (confirm_reset_screen.cpp)
void UpdateConfirmResetScreen(GameState &state);
void DrawConfirmResetScreen(const GameState &state);
