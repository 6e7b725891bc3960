// The desktop's events: keys, the mouse and a gamepad stand in for the
// handheld's buttons, the window's focus pauses play, and closing the window
// or a quit signal leaves.
#include "desktop/assists.h"
#include "desktop/keys.h"
#include "desktop/mouse.h"
#include "desktop/parts.h"
#include "desktop/screen_options.h"
#include "desktop/screen_words.h"
#include "desktop/screens.h"
#include "desktop/watch.h"
#include "platform/platform.h"
#include "platform/quit_signals.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"

#include <SDL/SDL.h>
#include <cstdio>

namespace {

ButtonQueue pending;
HeldKeys held_keys;
FocusPause focus;
MouseSteering mouse;
OneButton one_button;
bool pointer_shown = true;
// Set once the frame's steering has taken the events: the frame's buttons
// are then taken without asking X again, which cost as much as drawing the
// title.
bool events_taken_this_frame = false;

// Pad directions come from the hat and the left stick together; a direction
// is pressed while either holds it.
struct PadDirections {
    uint32_t hat = 0, axes = 0, sent = 0; // direction bits
    int16_t axis_x = 0, axis_y = 0;
};
PadDirections pad;

bool is_direction(int32_t button) {
    return button == BUTTON_LEFT || button == BUTTON_RIGHT;
}

void update_pad_directions() {
    const uint32_t now = pad.hat | pad.axes;
    for (int32_t b : {BUTTON_UP, BUTTON_LEFT, BUTTON_DOWN, BUTTON_RIGHT}) {
        const uint32_t bit = 1u << b;
        if ((now & bit) == (pad.sent & bit))
            continue;
        // A screen open takes the pad's directions.
        if ((now & bit) != 0 && !desktop_playing() && screens_take_pad_button(-1, b, game_view()))
            continue;
        if ((now & bit) != 0 && is_direction(b))
            direction_key_pressed(mouse, pending);
        queue_button(pending, b, (now & bit) != 0);
    }
    pad.sent = now;
}

// The player leaves, whatever the game is doing.
[[noreturn]] void player_leaves() {
    desktop_player_leaves();
    exit_to_menu();
}

void on_key(const SDL_KeyboardEvent &key, bool pressed) {
    const SDLKey sym = key.keysym.sym;
    const bool alt_enter =
        (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
    if (pressed && (sym == SDLK_F11 || alt_enter)) {
        desktop_toggle_fullscreen();
        return;
    }
    if (sym <= SDLK_FIRST || sym >= SDLK_LAST)
        return;
    const bool playing = desktop_playing();
    // The desktop's own screens take every key pressed while they are open.
    if (!playing && screens_hold_one_button(sym, pressed, game_view(), pending))
        return;
    if (pressed && !playing && screens_take_key(sym, game_view()))
        return;
    if (playing && watch_take_key(sym, pressed))
        return;
    if (playing && pressed && sym == SDLK_ESCAPE)
        player_leaves();
    // With one-button play the one button leaves a recording shown.
    if (playing && pressed && assists_in_force().one_button &&
        button_for_key(sym, game_view()) == BUTTON_B)
        player_leaves();
    // Over a recording shown, Space pauses and Right held hurries.
    if (playing && pressed && sym == SDLK_SPACE)
        desktop_toggle_playback_pause();
    if (playing && sym == SDLK_RIGHT)
        desktop_hurry_playback(pressed);
    if (!pressed) {
        release_key(held_keys, sym, pending);
        return;
    }
    const int32_t button = button_for_key(sym, game_view());
    if (button == BUTTON_VOL_UP || button == BUTTON_VOL_DOWN)
        volume_readout_pressed(game_view().frame_start_tick);
    // A recording plays on its own: only the volume is the watcher's.
    if (playing && button != BUTTON_VOL_UP && button != BUTTON_VOL_DOWN)
        return;
    if (!held_keys.buttons.count(sym))
        escape_pressed(focus, sym, game_view());
    if (is_direction(button) && !held_keys.buttons.count(sym))
        direction_key_pressed(mouse, pending);
    press_key(held_keys, sym, button, SDL_GetTicks(), pending);
}

void on_focus(const SDL_ActiveEvent &active) {
    if (!(active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)))
        return;
    if (!active.gain) {
        release_held_keys(held_keys, pending);
        desktop_hurry_playback(false);
    }
    if (!active.gain && (active.state & SDL_APPINPUTFOCUS))
        desktop_window_focus_lost();
    focus_changed(focus, active.gain != 0, game_view());
}

void drain_sdl_events() {
    // SIGTERM, SIGINT and SIGHUP leave as closing the window does.
    if (quit_signal())
        player_leaves();
    const bool playing = desktop_playing();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            on_key(event.key, event.type == SDL_KEYDOWN);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            const int32_t button = button_for_pad_button(event.jbutton.button);
            // A pad button awaited by the options is chosen there, whatever it stands for.
            if (event.type == SDL_JOYBUTTONDOWN && open_screen() == Screen::OPTIONS &&
                options_take_pad_button(event.jbutton.button))
                break;
            if (event.type == SDL_JOYBUTTONDOWN && !playing &&
                screens_take_pad_button(event.jbutton.button, button, game_view()))
                break;
            if (event.jbutton.which == 0 && button >= 0 && !playing)
                queue_button(pending, button, event.type == SDL_JOYBUTTONDOWN);
            break;
        }
        case SDL_MOUSEMOTION:
            if (!playing && screens_take_pointer(desktop_screen_x(event.motion.x),
                                                 desktop_screen_y(event.motion.y), 0, game_view()))
                break;
            if (!playing && (event.motion.xrel != 0 || event.motion.yrel != 0))
                pointer_moved(mouse, desktop_screen_x(event.motion.x));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int32_t button = button_for_mouse_button(event.button.button);
            // The screens take every click while open, and one on the hint.
            if (event.type == SDL_MOUSEBUTTONDOWN && !playing &&
                screens_take_pointer(desktop_screen_x(event.button.x),
                                     desktop_screen_y(event.button.y), event.button.button,
                                     game_view()))
                break;
            if (event.type == SDL_MOUSEBUTTONUP && screen_open())
                break;
            if (mouse.on && button >= 0 && !playing)
                queue_button(pending, button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_JOYHATMOTION:
            if (event.jhat.which == 0 && event.jhat.hat == 0 && !playing) {
                pad.hat = directions_for_hat(event.jhat.value);
                update_pad_directions();
            }
            break;
        case SDL_JOYAXISMOTION:
            if (event.jaxis.which == 0 && event.jaxis.axis < 2 && !playing) {
                (event.jaxis.axis == 0 ? pad.axis_x : pad.axis_y) = event.jaxis.value;
                pad.axes = directions_for_axes(pad.axis_x, pad.axis_y);
                update_pad_directions();
            }
            break;
        case SDL_ACTIVEEVENT:
            on_focus(event.active);
            break;
        case SDL_VIDEORESIZE:
            desktop_window_resized(event.resize.w, event.resize.h);
            break;
        case SDL_VIDEOEXPOSE:
            desktop_window_exposed();
            break;
        case SDL_QUIT:
            // Closing the window always leaves, whatever the game is doing.
            player_leaves();
        default:
            break;
        }
    }
    if (!playing)
        queue_focus_pause(focus, game_view(), pending);
    if (held_keys.repeat_button >= 0)
        volume_readout_pressed(game_view().frame_start_tick); // shown while held
    repeat_held_volume(held_keys, SDL_GetTicks(), pending);
}

} // namespace

void desktop_use_controls(const Settings &settings) {
    mouse.on = settings.mouse;
    choose_keys(settings.keys);
    choose_pad_buttons(settings.pads);
    choose_menu_key(settings.menu_key);
}

void desktop_start_controls(const Settings &settings) {
    mouse.on = settings.mouse;
    for (const std::string &problem :
         {choose_keys(settings.keys), choose_pad_buttons(settings.pads),
          choose_menu_key(settings.menu_key)})
        if (!problem.empty())
            std::fprintf(stderr, "tessaroll: settings: %s\n", problem.c_str());
    const std::string keyless = keyless_problem();
    if (!keyless.empty())
        std::fprintf(stderr, "tessaroll: settings: %s\n", keyless.c_str());
    options_know_desktop(
        {desktop_settings_now, desktop_put_settings, desktop_start().settings_problem});
}

void desktop_steer() {
    drain_sdl_events();
    events_taken_this_frame = true;
    const GameView game = game_view();
    screens_frame(game);
    if (assists_in_force().one_button)
        one_button_frame(one_button, play_view(), game, pending);
    else
        steer_paddle(mouse, game, pending);
    const bool show = !pointer_hidden(mouse, game);
    if (show != pointer_shown)
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    pointer_shown = show;
}

ButtonQueue &desktop_buttons() {
    return pending;
}

void desktop_poll_events() {
    drain_sdl_events();
}

bool platform_next_button(int32_t *button, bool *pressed) {
    if (pending.empty() && !events_taken_this_frame)
        drain_sdl_events();
    if (!take_button(pending, button, pressed)) {
        events_taken_this_frame = false; // the frame has all its buttons
        return false;
    }
    desktop_record_button(*button, *pressed);
    return true;
}
