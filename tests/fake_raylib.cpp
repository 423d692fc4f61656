#include "fake_raylib.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

struct Fake {
    std::vector<fake::Input> script;
    size_t current = 0;   // index of the frame whose input is being read
    size_t charsRead = 0; // of script[current].chars
    bool ready = false;
    bool recording = true;
    bool opens = true;
    int exitKey = KEY_ESCAPE;
    std::vector<fake::Frame> frames;
    fake::Frame building;
    std::vector<fake::Draw> loose;
    fake::Window window;
};

Fake &State()
{
    static Fake state;
    return state;
}

const fake::Input *CurrentInput()
{
    Fake &s = State();
    return s.current < s.script.size() ? &s.script[s.current] : nullptr;
}

void Record(const fake::Draw &draw)
{
    State().building.draws.push_back(draw);
    State().loose.push_back(draw);
}

}  // namespace

namespace fake {

void Reset(std::vector<Input> script, bool opens)
{
    State() = Fake{};
    State().script = std::move(script);
    State().opens = opens;
}

void SetInput(Input input)
{
    Fake &s = State();
    s.script = {std::move(input)};
    s.current = 0;
    s.charsRead = 0;
}

const std::vector<Frame> &Frames() { return State().frames; }

void SetRecording(bool on) { State().recording = on; }

std::vector<Draw> TakeDraws() { return std::exchange(State().loose, {}); }

const Window &WindowInfo() { return State().window; }

int PendingChars()
{
    const fake::Input *input = CurrentInput();
    return input ? static_cast<int>(input->chars.size() - State().charsRead) : 0;
}

}  // namespace fake

// ---- raylib's functions, as far as the game uses them ----

void InitWindow(int width, int height, const char *title)
{
    Fake &s = State();
    s.window.width = width;
    s.window.height = height;
    s.window.title = title;
    s.ready = s.opens;
    s.exitKey = KEY_ESCAPE;
}

bool IsWindowReady(void) { return State().ready; }

void CloseWindow(void)
{
    State().window.closeCalls++;
    State().ready = false;
}

void SetTargetFPS(int fps) { State().window.targetFps = fps; }

void SetExitKey(int key) { State().exitKey = key; }

bool WindowShouldClose(void)
{
    Fake &s = State();
    const fake::Input *input = CurrentInput();
    if (!s.ready || input == nullptr || input->closeRequested) return true;
    // raylib closes when the exit key in force was pressed during the last poll.
    return s.exitKey != KEY_NULL &&
           std::find(input->keys.begin(), input->keys.end(), s.exitKey) != input->keys.end();
}

bool IsKeyPressed(int key)
{
    const fake::Input *input = CurrentInput();
    return input && std::find(input->keys.begin(), input->keys.end(), key) != input->keys.end();
}

int GetCharPressed(void)
{
    const fake::Input *input = CurrentInput();
    if (input == nullptr || State().charsRead >= input->chars.size()) return 0;
    return static_cast<unsigned char>(input->chars[State().charsRead++]);
}

void BeginDrawing(void)
{
    State().building.clears = 0;
    State().building.draws.clear();  // keeps its capacity: no allocation
}

void ClearBackground(Color color)
{
    State().building.background = color;
    State().building.clears++;
}

void EndDrawing(void)
{
    Fake &s = State();
    s.building.exitKey = s.exitKey;
    if (s.recording) s.frames.push_back(s.building);
    // The next frame's input is what this frame's poll collected; raylib
    // drops characters nobody read.
    s.current++;
    s.charsRead = 0;
}

void DrawText(const char *text, int posX, int posY, int fontSize, Color color)
{
    if (!State().recording) return;  // the Draw's string would allocate
    Record({.text = text, .x = posX, .y = posY, .fontSize = fontSize, .color = color});
}

void DrawRectangleLines(int posX, int posY, int width, int height, Color color)
{
    if (!State().recording) return;
    Record({.isRectangle = true, .x = posX, .y = posY, .width = width, .height = height, .color = color});
}

// Not the default font's real widths (the end-to-end tests see those), but
// odd widths, so that centring must drop the remainder.
int MeasureText(const char *text, int fontSize)
{
    return static_cast<int>(strlen(text)) * fontSize / 2 + 1;
}

Color GetColor(unsigned int hexValue)
{
    return Color{static_cast<unsigned char>(hexValue >> 24), static_cast<unsigned char>(hexValue >> 16),
                 static_cast<unsigned char>(hexValue >> 8), static_cast<unsigned char>(hexValue)};
}

int TextCopy(char *dst, const char *src)
{
    const size_t length = strlen(src);
    memcpy(dst, src, length + 1);
    return static_cast<int>(length);
}

const char *TextFormat(const char *text, ...)
{
    // Like raylib: a few static buffers used in turn, nothing allocated.
    static char buffers[4][1024];
    static int next = 0;
    char *buffer = buffers[next];
    next = (next + 1) % 4;
    va_list args;
    va_start(args, text);
    vsnprintf(buffer, sizeof buffers[0], text, args);
    va_end(args);
    return buffer;
}
