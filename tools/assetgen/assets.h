// What the generator makes: one function per picture or sound, grouped in a
// file per asset group so the art can be worked on in parallel.
#pragma once

#include "atlas.h"
#include "canvas.h"
#include "synth.h"

// Sheet sizes: the furthest rectangle the game copies sets the minimum.
constexpr int TITLE_SHEET_W = 636, TITLE_SHEET_H = 468;
constexpr int PLAY_SHEET_W = 338, PLAY_SHEET_H = 456;
constexpr int SCREEN_W = 320, SCREEN_H = 240;
constexpr int STAGE_W = 242, STAGE_H = 240, STAGE_PITCH = 241, STAGE_SHEET_H = 722;

// sheet_title.cpp: Char_01, the boot logo, title screen and instruction pages.
Image make_title_sheet(const Atlas &atlas);
// sheet_play.cpp: Char_00, everything drawn during a game.
Image make_play_sheet(const Atlas &atlas);
// game_end_art.cpp: the end panel and the closing picture on the play sheet.
void draw_end_art(Image &sheet, const Atlas &atlas);
// backdrops.cpp: Char_b0 (title) and Char_b1..b3 (three stage pictures each).
Image make_title_backdrop();
Image make_stage_backdrop(int family); // family 1, 2 or 3

// music.cpp
Audio make_title_music();  // Bgm, looped
Audio make_stage_music();  // Bgm_L, looped
Audio make_clear_jingle(); // Bgm_c
Audio make_lost_jingle();  // Bgm_b

// effects.cpp
Audio make_bell();      // Se_Bell, boot
Audio make_confirm();   // Se_s, menu choice
Audio make_chime();     // Se_Cl, before a stage and at the end
Audio make_shutter();   // Se_Op, stage intro
Audio make_ball_lost(); // Se_Ou

// icon_art.cpp: the program's icon, size x size px, drawn for that size, key
// colour outside its rounded corners.
Image make_icon(const Atlas &atlas, int size);

// contact_sheet.cpp: review pictures, each sheet at 2x with its rectangles outlined.
Image make_contact_sheet(const Image &sheet, const Atlas &atlas, const std::string &sheet_name);
