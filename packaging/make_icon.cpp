// Draws the game's icon: a gold pixel "?" in the gray guess box on the
// game's dark background, in the same blocky style as raylib's font.
//   make_icon SIZE OUTPUT.png
// Only raylib's CPU image functions are used, so no window is needed.
#include <cstdlib>
#include <initializer_list>

#include "raylib.h"

namespace {

const char *const QUESTION_MARK[] = {
    ".###.",
    "#...#",
    "....#",
    "...#.",
    "..#..",
    ".....",
    "..#..",
};

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) return 2;
    const int size = atoi(argv[1]);
    if (size < 16) return 2;
    SetTraceLogLevel(LOG_WARNING);

    const float unit = static_cast<float>(size) / 32.0f;  // the icon is laid out on a 32 x 32 grid
    const Color background = {24, 24, 24, 255};
    Image icon = GenImageColor(size, size, BLANK);

    // A rounded square: two crossing rectangles and a circle in each corner.
    const float radius = 5 * unit, inset = 1 * unit, side = 30 * unit;
    ImageDrawRectangleRec(&icon, {inset + radius, inset, side - 2 * radius, side}, background);
    ImageDrawRectangleRec(&icon, {inset, inset + radius, side, side - 2 * radius}, background);
    for (const float cx : {inset + radius, inset + side - radius}) {
        for (const float cy : {inset + radius, inset + side - radius}) {
            ImageDrawCircle(&icon, static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(radius), background);
        }
    }

    // The guess box and, inside it, the question mark.
    ImageDrawRectangleLines(&icon, {5 * unit, 6 * unit, 22 * unit, 20 * unit}, static_cast<int>(unit), GRAY);
    const float cell = 2 * unit, left = 11 * unit, top = 9 * unit;
    for (int row = 0; row < 7; row++) {
        const float y = top + static_cast<float>(row) * cell;
        for (int column = 0; column < 5; column++) {
            if (QUESTION_MARK[row][column] != '#') continue;
            ImageDrawRectangleRec(&icon, {left + static_cast<float>(column) * cell, y, cell, cell}, GOLD);
        }
    }
    ImageDrawRectangleRec(&icon, {9 * unit, 29 * unit - unit, 14 * unit, unit}, GREEN);

    const bool exported = ExportImage(icon, argv[2]);
    UnloadImage(icon);
    return exported ? 0 : 1;
}
