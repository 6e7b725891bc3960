// The replay harness's side of the platform edge: the frame being run, the
// scripted events queued for it, and the screen hash.
#pragma once

#include <SDL/SDL.h>
#include <cstdint>
#include <string>
#include <vector>

struct ScriptLine {
    enum Kind { PRESS, RELEASE, SHOT, END } kind;
    int32_t frame;
    int32_t button; // presses and releases only
};

// Reads a script. On a malformed line returns false and sets error to a
// message naming the line number and the line.
bool parse_script(const std::string &text, std::vector<ScriptLine> *lines, std::string *error);

// 64-bit FNV-1a over R, G, B of every pixel, rows from the top.
uint64_t screen_hash(SDL_Surface *surface);

// The frame now running; -1 during start-up. The virtual clock reads 26 ms
// per frame.
void replay_set_frame(int32_t frame);

// Queues a button event for the next event drain.
void replay_queue_button(int32_t button, bool pressed);
