// Main menu: the screen the game starts on and returns to.
#include <cstdlib>

#include "game_state.h"

void StartGame(GameState &state)
{
    state.secretNumber = rand() % 100 + 1;
    state.guessText[0] = '\0';
    state.guessLength = 0;
    TextCopy(state.messageText, "Enter a number and press ENTER!");
    state.messageColor = LIGHTGRAY;
    state.roundWon = false;
    state.attempts = 0;
    // roundNumber keeps counting across games, and starting costs nothing.
}

void UpdateMenuScreen(GameState &state)
{
    // Every test runs; a later one overrides the screen an earlier one chose.
    if (IsKeyPressed(KEY_S) || IsKeyPressed(KEY_ENTER)) {
        StartGame(state);
        state.currentScreen = SCREEN_GAME;
    }
    if (IsKeyPressed(KEY_T)) state.currentScreen = SCREEN_TUTORIAL;
    if (IsKeyPressed(KEY_R)) state.currentScreen = SCREEN_CONFIRM_RESET;
}

void DrawMenuScreen(const GameState &)
{
    DrawCenteredText("ZEMBRIO", 40, 150, GOLD);
    DrawCenteredText("[S] Start game", 20, 280, RAYWHITE);
    DrawCenteredText("[T] Show tutorial", 20, 330, RAYWHITE);
    DrawCenteredText("[R] Reset balance", 16, 450, RED);
    DrawCenteredText("Press the corresponding key", 14, 540, GRAY);
}
