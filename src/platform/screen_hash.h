// The screen hash: what the harness logs, what scripts and recordings check,
// and what the desktop compares a recording shown against.
#pragma once

#include <SDL/SDL.h>
#include <cstdint>

// 64-bit FNV-1a over R, G, B of every pixel, rows from the top.
uint64_t screen_hash(SDL_Surface *surface);
