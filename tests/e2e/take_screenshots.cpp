// Captures the four screens of the real game for the README:
//   take_screenshots DIR
#include <cstdio>
#include <thread>

#include "harness.h"
#include "raylib.h"

using namespace e2e;
using namespace std::chrono_literals;

namespace {

bool Save(const XServer &x, const std::string &path)
{
    std::this_thread::sleep_for(400ms);  // a few frames after the last key
    e2e::Image shot = x.Capture();
    ::Image image = {shot.pixels.data(), shot.width, shot.height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8};
    return ExportImage(image, path.c_str());
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) return 2;
    SetTraceLogLevel(LOG_WARNING);
    const std::string dir = argv[1];
    XServer x;
    Game game(x, "42", FixedTime());
    game.WaitForWindow();

    bool saved = Save(x, dir + "/menu.png");
    game.Press("t");
    saved = Save(x, dir + "/tutorial.png") && saved;
    game.PressEach({"b", "r"});
    saved = Save(x, dir + "/reset.png") && saved;
    game.PressEach({"n", "s"});
    game.Type("50");  // the fixed time makes the secret 95
    game.Press("Return");
    game.Type("8");
    saved = Save(x, dir + "/round.png") && saved;
    return saved ? 0 : 1;
}
