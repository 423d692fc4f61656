// A scriptable stand-in for the few raylib calls the game makes. Each frame
// of a script gives the keys pressed and the characters typed in that frame;
// the stand-in records what every frame drew.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "raylib.h"

namespace fake {

struct Input {
    Input(std::vector<int> pressed = {}, std::string typed = "", bool close = false)
        : keys(std::move(pressed)), chars(std::move(typed)), closeRequested(close) {}
    std::vector<int> keys;        // pressed in this frame
    std::string chars;            // typed in this frame, in order
    bool closeRequested = false;  // the window's close button before this frame
};

struct Draw {
    bool isRectangle = false;
    std::string text;
    int x = 0, y = 0, fontSize = 0;  // text
    int width = 0, height = 0;       // rectangle outline
    Color color = {};
};

struct Frame {
    Color background = {};
    int clears = 0;
    std::vector<Draw> draws;
    int exitKey = 0;  // the exit key in force when the frame ended
};

struct Window {
    int width = 0, height = 0;
    std::string title;
    int targetFps = 0;
    int closeCalls = 0;
};

// Starts over: a new script of inputs, frame 0 current, nothing recorded.
// With opens false, InitWindow fails the way raylib does without a display.
void Reset(std::vector<Input> script = {}, bool opens = true);
// Makes one input the current frame's, for calling an update directly.
void SetInput(Input input);
// What the frames drew, once EndDrawing ended them.
const std::vector<Frame> &Frames();
// Draw calls made since the last call to this, inside or outside a frame.
std::vector<Draw> TakeDraws();
const Window &WindowInfo();
// With recording off the stand-in allocates nothing, so that the game's own
// allocations can be counted.
void SetRecording(bool on);
// How many characters the game left unread in the current frame's queue.
int PendingChars();

}  // namespace fake
