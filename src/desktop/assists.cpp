// The desktop's assists: the game's pace, the hit marks over the window and
// one-button play.
#include "desktop/assists.h"

#include "desktop/keys.h"
#include "desktop/settings.h"
#include "play/ball.h"
#include "play/paddle.h"
#include "play/play_state.h"
#include "present/sprites.h"
#include "shell/buttons.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"

#include <algorithm>

namespace {

Assists in_force;

// The normal pace's frame, as the harness counts it.
constexpr int32_t NORMAL_FRAME_MS = 26;

// A ball whose top passes this has come down to the paddle's line.
constexpr int32_t PADDLE_LINE_Y = BALL_ON_PADDLE_Y - 1;

// After this many frames without a block hit the paddle meets the ball at
// another point of its width, so a rally caught in a loop comes out of it.
constexpr int32_t SWAY_FRAMES = 300;

} // namespace

void set_assists(const Assists &assists) {
    in_force = assists;
}

const Assists &assists_in_force() {
    return in_force;
}

std::vector<AssistLine> assist_lines(const Assists &assists) {
    std::vector<AssistLine> lines;
    if (assists.speed != 100)
        lines.push_back({ASSIST_NAMES[0], assists.speed});
    if (assists.marks)
        lines.push_back({ASSIST_NAMES[1], 1});
    if (assists.one_button)
        lines.push_back({ASSIST_NAMES[2], 1});
    return lines;
}

namespace {

// An assist line put in force.
void take_assist_line(Assists &assists, const ScriptLine &line) {
    const int32_t value = static_cast<int32_t>(line.value);
    if (line.button == 0 && value > 0)
        assists.speed = value;
    else if (line.button == 1)
        assists.marks = value != 0;
    else if (line.button == 2)
        assists.one_button = value != 0;
}

} // namespace

Assists assists_of_recording(const std::vector<ScriptLine> &script) {
    Assists assists;
    for (const ScriptLine &line : script)
        if (line.kind == ScriptLine::ASSIST)
            take_assist_line(assists, line);
    return assists;
}

std::vector<AssistLine> assist_changes(const Assists &before, const Assists &now) {
    std::vector<AssistLine> lines;
    if (now.speed != before.speed)
        lines.push_back({ASSIST_NAMES[0], now.speed});
    if (now.marks != before.marks)
        lines.push_back({ASSIST_NAMES[1], now.marks ? 1 : 0});
    if (now.one_button != before.one_button)
        lines.push_back({ASSIST_NAMES[2], now.one_button ? 1 : 0});
    return lines;
}

Assists most_help(const Assists &a, const Assists &b) {
    return {std::min(a.speed, b.speed), a.marks || b.marks, a.one_button || b.one_button};
}

std::string assists_played(const std::vector<ScriptLine> &script) {
    std::string words;
    Assists now;
    bool helped = false;
    for (size_t i = 0; i < script.size(); ++i) {
        const ScriptLine &line = script[i];
        if (line.kind != ScriptLine::ASSIST)
            continue;
        take_assist_line(now, line);
        // The frame's last assist line says how it was played from then on.
        const bool frame_ends = i + 1 == script.size() || script[i + 1].frame != line.frame ||
                                script[i + 1].kind != ScriptLine::ASSIST;
        if (!frame_ends)
            continue;
        const std::string in_words = assists_in_words(now);
        const std::string said = in_words.empty() ? "with no help" : in_words;
        if (line.frame == 0)
            words = said;
        else
            words += (words.empty() ? "with no help" : "") + std::string("; from frame ") +
                     std::to_string(line.frame) + " " + said;
        helped = helped || !in_words.empty();
    }
    return helped ? words : "";
}

std::string assists_in_words(const Assists &assists) {
    std::string words;
    if (assists.speed != 100)
        words = "at " + std::to_string(assists.speed) + "% speed";
    if (assists.marks)
        words += std::string(words.empty() ? "" : ", ") + "with the hit marks";
    if (assists.one_button)
        words += std::string(words.empty() ? "" : ", ") + "with one-button play";
    return words;
}

std::string assists_list_name(const Assists &assists) {
    std::string name;
    for (const AssistLine &line : assist_lines(assists)) {
        name += name.empty() ? "" : "-";
        name += line.name;
        if (line.name == ASSIST_NAMES[0])
            name += std::to_string(line.value);
    }
    return name;
}

int32_t frame_ms_at_speed(int32_t percent) {
    return (NORMAL_FRAME_MS * 100 + percent / 2) / percent;
}

int32_t wait_at_speed(int32_t wait_ms, int32_t percent) {
    return wait_ms + frame_ms_at_speed(percent) - NORMAL_FRAME_MS;
}

bool update_hit_marks(HitMarks &marks, const PlayView &game) {
    HitMarks now;
    if (game.game_state == STATE_PLAY && !game.frozen)
        std::copy(game.blocks, game.blocks + FIELD_CELLS, now.shown);
    if (std::equal(now.shown, now.shown + FIELD_CELLS, marks.shown))
        return false;
    marks = now;
    return true;
}

std::vector<MarkRect> hit_mark_rects(const HitMarks &marks, int32_t scale) {
    // A dot's white core, its black edge and the gap between dots, in window
    // pixels: 2 + 1 + 1 at scale 1, 6 + 1 + 3 at scale 3.
    const int32_t core = 2 * scale, edge = std::max(1, scale / 2), gap = scale;
    const int32_t pitch = core + 2 * edge + gap;
    const int32_t three_wide = 3 * pitch - gap;
    std::vector<MarkRect> rects;
    auto mark = [&](int32_t x, int32_t y, int32_t w) {
        rects.push_back({x, y, w + 2 * edge, core + 2 * edge, false});
        rects.push_back({x + edge, y + edge, w, core, true});
    };
    for (int32_t i = 0; i < FIELD_CELLS; ++i) {
        const int32_t block = marks.shown[i];
        if (block == BLOCK_EMPTY || block > BLOCK_INDESTRUCTIBLE)
            continue;
        const int32_t cell_x = (FIELD_LEFT + CELL_WIDTH * (i % BLOCK_COLUMNS)) * scale;
        const int32_t cell_y = cell_row_y(i / BLOCK_COLUMNS) * scale;
        const int32_t y = cell_y + (CELL_HEIGHT * scale - core - 2 * edge) / 2;
        const int32_t x0 = cell_x + (CELL_WIDTH * scale - three_wide) / 2;
        if (block == BLOCK_INDESTRUCTIBLE) {
            mark(x0, y, three_wide - 2 * edge); // steel: one bar across
            continue;
        }
        // One, two or three dots, centred on the block.
        const int32_t first = x0 + (3 - block) * pitch / 2;
        for (int32_t dot = 0; dot < block; ++dot)
            mark(first + dot * pitch, y, core);
    }
    return rects;
}

void draw_hit_marks(const HitMarks &marks, SDL_Surface *window) {
    if (window->w < SCREEN_WIDTH || window->h < SCREEN_HEIGHT)
        return;
    // Placed as the picture is: the largest whole scale, centred.
    const int32_t scale = std::min(window->w / SCREEN_WIDTH, window->h / SCREEN_HEIGHT);
    const int32_t left = (window->w - SCREEN_WIDTH * scale) / 2;
    const int32_t top = (window->h - SCREEN_HEIGHT * scale) / 2;
    const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
    const Uint32 white = SDL_MapRGB(window->format, 255, 255, 255);
    for (const MarkRect &r : hit_mark_rects(marks, scale)) {
        SDL_Rect rect = {static_cast<Sint16>(left + r.x), static_cast<Sint16>(top + r.y),
                         static_cast<Uint16>(r.w), static_cast<Uint16>(r.h)};
        SDL_FillRect(window, &rect, r.white ? white : black);
    }
}

int32_t ball_meeting_x(const PlayView &game) {
    int32_t x = game.ball_x, y = game.ball_y, dx = game.ball_dx;
    // The ball's course down to the paddle, off the walls as the ball
    // bounces, through the blocks as if they were not there.
    for (int32_t move = 0; game.rally && game.ball_dy > 0 && move < 240 && y <= PADDLE_LINE_Y;
         ++move) {
        if (x <= 0) {
            x = BALL_LEFT_WALL;
            dx = -dx;
        } else if (x > BALL_RIGHT_WALL) {
            x = BALL_RIGHT_WALL;
            dx = -dx;
        }
        x += dx * game.ball_step;
        y += game.ball_dy * game.ball_step;
    }
    return x + game.ball_size / 2;
}

int32_t one_button_for(const PlayView &game, const GameView &view) {
    if (game.game_state != STATE_PLAY)
        return BUTTON_B;
    if (player_paused(view.game_state, view.play_frozen, view.item_scene))
        return BUTTON_START;
    if (game.serving)
        return BUTTON_B;
    if (game.laser)
        return BUTTON_Y;
    if (game.steering)
        return BUTTON_L;
    return BUTTON_B;
}

void one_button_frame(OneButton &one, const PlayView &game, const GameView &view,
                      ButtonQueue &queue) {
    for (ButtonEvent &event : queue) {
        if (event.button != BUTTON_B)
            continue;
        if (event.pressed) {
            event.button = one.held = one_button_for(game, view);
        } else {
            event.button = one.held >= 0 ? one.held : BUTTON_B;
            one.held = -1;
        }
    }
    // The ball is the pointer. A point of the paddle off its centre meets it
    // once a rally has gone long without a block hit, swaying across the
    // paddle while it lasts.
    const int32_t half = view.paddle_width / 2;
    const int32_t sway = ((game.idle_frames / SWAY_FRAMES + 2) % 5 - 2) * ((half - 4) / 2);
    const int32_t centre_x = ball_meeting_x(game) + sway;
    one.follow.on = true;
    one.follow.steering = true;
    // Under the reverse item the steering mirrors its pointer; the ball is
    // where the paddle must go, so it is mirrored first.
    one.follow.pointer_x = view.reversed ? PADDLE_RIGHT - centre_x : centre_x;
    steer_paddle(one.follow, view, queue);
}
