// The balance kept between runs in "save.txt" in the working directory.
#include <cstdio>

#include "game_state.h"

static const char *const BALANCE_FILE = "save.txt";

int32_t LoadBalance()
{
    int32_t balance = 0;
    FILE *file = fopen(BALANCE_FILE, "r");
    if (file != nullptr) {
        // A file without a number leaves the balance at 0.
        if (fscanf(file, "%d", &balance) != 1) balance = 0;
        fclose(file);
    }
    return balance;
}

void SaveBalance(int32_t balance)
{
    FILE *file = fopen(BALANCE_FILE, "w");
    if (file == nullptr) return;  // silently skipped: the game goes on
    fprintf(file, "%d", balance);
    fclose(file);
}
