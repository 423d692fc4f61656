// Draws one frame, described in a file, over and over: the picture the game
// is expected to show, drawn independently with raylib for comparison.
//   reference_frame DESCRIPTION READY_FILE
// Lines of DESCRIPTION:  T x y size r g b text  |  C y size r g b text  |  R x y w h r g b
// (C is text centred on x = 400). READY_FILE is created once frames are shown.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "raylib.h"

namespace {

struct Item {
    char kind = 'T';
    int x = 0, y = 0, size = 0, width = 0, height = 0;
    Color color = {0, 0, 0, 255};
    std::string text;
};

Color ReadColor(std::istringstream &in)
{
    int r = 0, g = 0, b = 0;
    in >> r >> g >> b;
    return Color{static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b), 255};
}

std::vector<Item> ReadItems(const char *path)
{
    std::vector<Item> items;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        std::istringstream in(line);
        Item item;
        in >> item.kind;
        if (item.kind == 'T') in >> item.x;
        if (item.kind == 'R') in >> item.x >> item.y >> item.width >> item.height;
        else in >> item.y >> item.size;
        item.color = ReadColor(in);
        in.get();  // the one blank before the text
        std::getline(in, item.text);
        items.push_back(item);
    }
    return items;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) return 2;
    const std::vector<Item> items = ReadItems(argv[1]);

    InitWindow(800, 600, "Reference");
    SetTargetFPS(60);
    int frames = 0;
    while (!WindowShouldClose()) {
        BeginDrawing();
        ClearBackground(Color{24, 24, 24, 255});
        for (const Item &item : items) {
            if (item.kind == 'R') {
                DrawRectangleLines(item.x, item.y, item.width, item.height, item.color);
            } else {
                const int x = item.kind == 'C' ? 400 - MeasureText(item.text.c_str(), item.size) / 2 : item.x;
                DrawText(item.text.c_str(), x, item.y, item.size, item.color);
            }
        }
        EndDrawing();
        if (++frames == 3) fclose(fopen(argv[2], "w"));
    }
    CloseWindow();
    return 0;
}
