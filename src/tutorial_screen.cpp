// Tutorial: a fixed page of rules.
#include "game_state.h"

// The menu is drawn in this same frame, since UpdateDrawFrame draws the screen the update leaves.
// ESC only goes back because the exit key is off while this page shows.
void UpdateTutorialScreen(GameState &state)
{
    if (IsKeyPressed(KEY_B) || IsKeyPressed(KEY_ESCAPE)) state.currentScreen = SCREEN_MENU;
}

// TutorialFrame in the end-to-end tests repeats these lines; change both together.
void DrawTutorialScreen(const GameState &)
{
    DrawCenteredText("TUTORIAL", 30, 80, GOLD);
    DrawText("- The computer chooses a secret number between 1 and 100.", 50, 180, 20, RAYWHITE);
    DrawText("- Each guess costs exactly $1.", 50, 220, 20, RAYWHITE);
    DrawText("- Guess the number correctly and win $8.", 50, 260, 20, RAYWHITE);
    DrawText("- The game tells you whether your guess was too high or too low.", 50, 300, 20, RAYWHITE);
    DrawText("- Your balance is saved automatically!", 50, 340, 20, GREEN);
    DrawCenteredText("[B] Back to main menu", 20, 480, GOLD);
}
