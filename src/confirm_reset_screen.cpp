// Reset confirmation: Y wipes the saved balance, N or ESC keeps it.
#include "game_state.h"

void UpdateConfirmResetScreen(GameState &state)
{
    // Y is tested first, so Y and N in one frame still reset.
    if (IsKeyPressed(KEY_Y)) {
        // The player asked for it, so even an unreadable file is replaced.
        SaveBalance(0);
        state.balance = 0;
        state.balanceUnreadable = false;
        state.currentScreen = SCREEN_MENU;
    }
    if (IsKeyPressed(KEY_N) || IsKeyPressed(KEY_ESCAPE)) state.currentScreen = SCREEN_MENU;
}

void DrawConfirmResetScreen(const GameState &)
{
    DrawCenteredText("ARE YOU SURE?", 32, 180, RED);
    DrawCenteredText("Your entire saved balance will be deleted!", 20, 240, RAYWHITE);
    DrawCenteredText("[Y] YES, DELETE EVERYTHING", 20, 340, RED);
    DrawCenteredText("[N] NO, CANCEL", 20, 390, LIME);
}
