// Guessing round: type up to three digits, ENTER to guess, $1 a guess, $8 a win.
#include <cstdlib>

#include "game_state.h"

constexpr int MAX_GUESS_DIGITS = 3;

void SubmitGuess(GameState &state)
{
    state.attempts++;
    const int guess = atoi(state.guessText);  // leading zeros allowed: 007 is 7

    if (guess > state.secretNumber) {
        TextCopy(state.messageText, "Too high! Try again.");
        state.messageColor = RED;
        state.balance = ChangeBalance(state.balance, -1);
    } else if (guess == state.secretNumber) {
        TextCopy(state.messageText, "Correct! You win +$8!");
        state.balance = ChangeBalance(state.balance, 7);  // the $8 prize less the guess's own $1
        if (!state.balanceUnreadable) SaveBalance(state.balance);
        state.messageColor = LIME;
        state.roundWon = true;
    } else {
        TextCopy(state.messageText, "Too low! Try again.");
        state.messageColor = RED;
        state.balance = ChangeBalance(state.balance, -1);
    }

    state.guessText[0] = '\0';
    state.guessLength = 0;
}

void StartNextRound(GameState &state)
{
    state.secretNumber = rand() % 100 + 1;
    state.roundNumber++;
    state.roundWon = false;
    state.attempts = 0;
    state.messageColor = LIGHTGRAY;
    TextCopy(state.messageText, "New round! Enter a number.");
}

void UpdateGameScreen(GameState &state)
{
    // ESC leaves, but whatever else this frame brought still takes effect.
    if (IsKeyPressed(KEY_ESCAPE)) state.currentScreen = SCREEN_MENU;

    if (!state.roundWon) {
        // Drain the whole queue so nothing typed this frame is left for later.
        for (int key = GetCharPressed(); key > 0; key = GetCharPressed()) {
            if (key >= '0' && key <= '9' && state.guessLength < MAX_GUESS_DIGITS) {
                state.guessText[state.guessLength] = static_cast<char>(key);
                state.guessLength++;
                state.guessText[state.guessLength] = '\0';
            }
        }
        if (IsKeyPressed(KEY_BACKSPACE)) {
            if (state.guessLength > 0) state.guessLength--;
            state.guessText[state.guessLength] = '\0';
        }
        if (IsKeyPressed(KEY_ENTER) && state.guessLength != 0) SubmitGuess(state);
    } else if (IsKeyPressed(KEY_ENTER)) {
        // Only a round already won at the start of the frame moves on, so the
        // winning ENTER does not also start the next round.
        StartNextRound(state);
    }
}

void DrawGameScreen(const GameState &state)
{
    DrawText(TextFormat("Round: %d", state.roundNumber), 40, 20, 24, BLUE);
    DrawText(TextFormat("Attempts: %d", state.attempts), 40, 50, 20, ORANGE);
    DrawCenteredText("Guess the number (1-100):", 24, 180, RAYWHITE);
    DrawRectangleLines(340, 240, 120, 50, GRAY);

    // The won round's box stays empty: the winning guess was cleared.
    if (state.guessLength != 0 || state.roundWon) {
        DrawCenteredText(state.guessText, 28, 250, RAYWHITE);
    } else {
        DrawCenteredText("???", 28, 250, DARKGRAY);
    }

    DrawCenteredText(state.messageText, 20, 340, state.messageColor);
    if (state.roundWon) DrawCenteredText("Press ENTER for the next round!", 18, 420, GOLD);
    DrawText("[ESC] Back to menu", 40, 560, 16, GRAY);
}
