// Runs the real game in its own Xvfb, types at it with xdotool and reads
// the screen back, pixel by pixel.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb &) const = default;
};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    bool operator==(const Image &) const = default;
};

// Pixels of one colour in a band of rows: where they start and end.
struct Extent {
    int minX = -1, maxX = -1, minY = -1, maxY = -1;
    bool Empty() const { return minX < 0; }
};
Extent FindColor(const Image &image, Rgb color, int top, int bottom);

// A file's bytes; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path &path);

// What a frame should hold, drawn by the reference program for comparison.
constexpr int CENTRED = -1;
struct Item {
    std::string text;  // empty with width > 0: a rectangle outline
    int x, y, size;
    Rgb color;
    int width = 0, height = 0;
};
using Frame = std::vector<Item>;

class Process {
public:
    Process() = default;
    Process(const std::vector<std::string> &argv, const std::filesystem::path &cwd,
            const std::vector<std::string> &env, const std::filesystem::path &output);
    Process(Process &&other) noexcept;
    Process &operator=(Process &&other) noexcept;
    ~Process();
    bool Running();
    // The exit status, or -1 if it is still running after the timeout.
    int Wait(std::chrono::milliseconds timeout);
    void Kill();

private:
    pid_t pid = -1;
    int status = -1;
};

// An Xvfb of its own on a free display, with one 800 x 600 screen.
class XServer {
public:
    XServer();
    ~XServer();
    const std::string &Name() const { return name; }
    Image Capture() const;
    // Holds the key down for 60 ms and lets go. Only for keys that must
    // change nothing: a frame slower than that would miss the key.
    void Tap(const std::string &key) const;
    void TapEach(const std::vector<std::string> &keys) const;
    // xdotool's "keydown" or "keyup"; false if xdotool failed.
    bool SendKey(const char *action, const std::string &key) const;
    // What the window manager sends when the close button is clicked.
    void RequestClose(const std::string &title) const;

private:
    pid_t xvfbPid = -1;
    std::string name;
};

// The lines of a frame as the reference program reads them.
std::string Describe(const Frame &frame);

// The frame as the reference program draws it, on an X server of its own so
// that its window never takes the keyboard focus from the game.
Image Reference(const Frame &frame);

// One run of the game in a fresh directory of its own.
class Game {
public:
    // The wrapper's arguments come before the game's; "{dir}" in them stands
    // for the game's directory.
    Game(XServer &x, const std::string &saved = "", const std::vector<std::string> &env = {},
         const std::vector<std::string> &wrapper = {});
    ~Game();
    const std::filesystem::path &Dir() const { return dir; }
    std::string Saved() const;  // "save.txt", or "<none>"
    std::vector<std::string> Files() const;
    std::string Output() const;
    Process &Proc() { return process; }
    // Waits until the screen shows exactly this frame; fails the test if not.
    void ExpectFrame(const Frame &frame, const char *what);
    // Ends this run and starts the game again in the same directory.
    void Restart(const std::vector<std::string> &env = {}, const std::vector<std::string> &wrapper = {});
    // Holds the key down until the screen changes, however long a frame
    // takes, so that the game's poll sees it down; false if the screen did
    // not change before the timeout or the game ended.
    bool Press(const std::string &key, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void PressEach(const std::vector<std::string> &keys);
    void Type(const std::string &digits);
    // Waits until the window shows a frame, or the game has ended.
    void WaitForWindow();

private:
    XServer &x;
    std::filesystem::path dir;
    Process process;
};

std::string GameBinary();
// The environment in which the game's time() answers FIXED_TIME, so that
// a test knows its secrets.
constexpr long FIXED_TIME = 1766400000;
std::vector<std::string> FixedTime();
// The secret numbers a game started at this time() picks, in order.
std::vector<int> SecretsFor(long seed, int count);

}  // namespace e2e
