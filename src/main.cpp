// Start-up, the frame loop, and the drawing every screen shares.
#include <cstdlib>
#include <ctime>

#include "game_state.h"

void DrawCenteredText(const char *text, int fontSize, int y, Color color)
{
    // Centred on the fixed window width; the window is never asked its size.
    DrawText(text, SCREEN_WIDTH / 2 - MeasureText(text, fontSize) / 2, y, fontSize, color);
}

void DrawBalanceLine(int32_t balance)
{
    DrawText(TextFormat("Balance: %d$", balance), 580, 20, 24, GREEN);
}

void UpdateDrawFrame(GameState &state)
{
    // Only the screen showing at the start of the frame handles input.
    switch (state.currentScreen) {
    case SCREEN_MENU: UpdateMenuScreen(state); break;
    case SCREEN_TUTORIAL: UpdateTutorialScreen(state); break;
    case SCREEN_GAME: UpdateGameScreen(state); break;
    case SCREEN_CONFIRM_RESET: UpdateConfirmResetScreen(state); break;
    }

    BeginDrawing();
    ClearBackground(BACKGROUND_COLOR);

    // The screen the update left is drawn, so a switch shows in the same frame.
    switch (state.currentScreen) {
    case SCREEN_MENU:
        DrawBalanceLine(state.balance);
        DrawMenuScreen(state);
        break;
    case SCREEN_TUTORIAL: DrawTutorialScreen(state); break;
    case SCREEN_GAME:
        DrawBalanceLine(state.balance);
        DrawGameScreen(state);
        break;
    case SCREEN_CONFIRM_RESET: DrawConfirmResetScreen(state); break;
    }

    // raylib's exit key acts inside EndDrawing: ESC may end the program only
    // while the menu is what this frame shows; elsewhere ESC means "back".
    SetExitKey(state.currentScreen == SCREEN_MENU ? KEY_ESCAPE : KEY_NULL);
    EndDrawing();
}

int main()
{
    InitWindow(SCREEN_WIDTH, SCREEN_HEIGHT, "Zembrio");
    SetTargetFPS(60);
    srand(static_cast<unsigned>(time(nullptr)));

    GameState state;
    state.balance = LoadBalance(state.balanceUnreadable);

    while (!WindowShouldClose()) UpdateDrawFrame(state);

    // Without a window (no display) there is nothing to close.
    if (IsWindowReady()) CloseWindow();
    return 0;
}
