// The desktop's keys, gamepad and focus pause, as presses of the handheld's buttons.
#include "desktop/keys.h"
#include "shell/buttons.h"
#include "shell/loop_state.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// The fields are the game's state, whether play is frozen, and the item scene, with 0 for none.
// The player's pause and an item scene are both frozen play, and only the last field tells them
// apart. Escape depends on it: SELECT in the pause, nothing in the scene.
const GameView TITLE{STATE_TITLE, 0, 0};
const GameView INTRO{STATE_STAGE_INTRO, 0, 0};
const GameView PLAY_RUNS{STATE_PLAY, 0, 0};
const GameView PLAYER_PAUSE{STATE_PLAY, 1, 0};
const GameView ITEM_SCENE{STATE_PLAY, 1, 3};
const GameView GAME_END{STATE_GAME_END, 1, 0};
const GameView HOWTO{STATE_HOWTO, 0, 0};

} // namespace

TEST(DesktopKeys, KeysStandForButtons) {
    struct Row {
        SDLKey key;
        GameView game;
        int32_t button;
    };
    // Most keys are tried in one view only, as their button is not expected to change. The p key
    // is tried both in running play and in the pause and must be START in both, unlike Escape,
    // which turns from START into SELECT.
    const Row table[] = {
        {SDLK_UP, PLAY_RUNS, BUTTON_UP},
        {SDLK_LEFT, PLAY_RUNS, BUTTON_LEFT},
        {SDLK_DOWN, TITLE, BUTTON_DOWN},
        {SDLK_RIGHT, PLAY_RUNS, BUTTON_RIGHT},
        {SDLK_RETURN, TITLE, BUTTON_START},
        {SDLK_KP_ENTER, PLAY_RUNS, BUTTON_START},
        {SDLK_p, PLAY_RUNS, BUTTON_START},
        {SDLK_p, PLAYER_PAUSE, BUTTON_START},
        {SDLK_SPACE, PLAY_RUNS, BUTTON_B},
        {SDLK_x, TITLE, BUTTON_B},
        {SDLK_z, PLAY_RUNS, BUTTON_A},
        {SDLK_c, PLAY_RUNS, BUTTON_Y},
        {SDLK_s, PLAY_RUNS, BUTTON_X},
        {SDLK_q, PLAY_RUNS, BUTTON_L},
        {SDLK_w, PLAY_RUNS, BUTTON_R},
        {SDLK_PLUS, TITLE, BUTTON_VOL_UP},
        {SDLK_EQUALS, PLAY_RUNS, BUTTON_VOL_UP},
        {SDLK_KP_PLUS, PLAY_RUNS, BUTTON_VOL_UP},
        {SDLK_MINUS, TITLE, BUTTON_VOL_DOWN},
        {SDLK_KP_MINUS, PLAY_RUNS, BUTTON_VOL_DOWN},
        // Escape pauses play, ends the game from the pause, goes back to the
        // title from the instruction pages, waits while play is held, and
        // leaves elsewhere.
        {SDLK_ESCAPE, PLAY_RUNS, BUTTON_START},
        {SDLK_ESCAPE, PLAYER_PAUSE, BUTTON_SELECT},
        {SDLK_ESCAPE, ITEM_SCENE, -1},
        {SDLK_ESCAPE, TITLE, BUTTON_SELECT},
        {SDLK_ESCAPE, HOWTO, BUTTON_B},
        {SDLK_ESCAPE, INTRO, -1},
        {SDLK_ESCAPE, GAME_END, BUTTON_SELECT},
        {SDLK_a, PLAY_RUNS, -1},
        {SDLK_F11, PLAY_RUNS, -1},
        {SDLK_TAB, TITLE, -1},
    };
    for (const Row &row : table)
        EXPECT_EQ(button_for_key(row.key, row.game), row.button)
            << "key " << row.key << " in state " << row.game.game_state << " frozen "
            << row.game.play_frozen << " scene " << row.game.item_scene;
}

TEST(DesktopKeys, PadButtons) {
    const int32_t expected[] = {BUTTON_B, BUTTON_A, BUTTON_Y,      BUTTON_X,
                                BUTTON_L, BUTTON_R, BUTTON_SELECT, BUTTON_START};
    // The pad's buttons are numbered from 0, and the number is the index into the expected list.
    // Button 8 is the first one past it and must give -1.
    for (uint8_t i = 0; i < 8; ++i)
        EXPECT_EQ(button_for_pad_button(i), expected[i]);
    EXPECT_EQ(button_for_pad_button(8), -1);
}

// The results are masks with one bit for each button, so a diagonal comes back as two direction
// bits together.
TEST(DesktopKeys, DirectionsNeverUseTheDiagonalButtons) {
    const uint32_t up = 1u << BUTTON_UP, down = 1u << BUTTON_DOWN;
    const uint32_t left = 1u << BUTTON_LEFT, right = 1u << BUTTON_RIGHT;
    EXPECT_EQ(directions_for_hat(SDL_HAT_CENTERED), 0u);
    EXPECT_EQ(directions_for_hat(SDL_HAT_LEFTUP), up | left);
    EXPECT_EQ(directions_for_hat(SDL_HAT_RIGHTDOWN), down | right);
    EXPECT_EQ(directions_for_axes(0, 0), 0u);
    // The edge of the dead zone still counts as rest; one step beyond it, as in the next line, is
    // a direction.
    EXPECT_EQ(directions_for_axes(STICK_DEAD_ZONE, -STICK_DEAD_ZONE), 0u); // inside the dead zone
    EXPECT_EQ(directions_for_axes(STICK_DEAD_ZONE + 1, 0), right);
    // Both ends of the axis range. -32768 has no positive counterpart in 16 bits, so code that
    // negates it or takes its absolute value must do so in a wider type. A positive second axis is
    // down.
    EXPECT_EQ(directions_for_axes(-32768, 32767), left | down);
}

// Each case: where the focus goes away, then the game's moments frame by
// frame (with the focus coming back before a frame when asked), and the
// frame in which START is pressed, or -1.
TEST(FocusPause, PausesRunningPlayOnceAndWaitsOutItemScenes) {
    struct Case {
        const char *name;
        GameView lost_in;
        std::vector<GameView> frames;
        int32_t back_before_frame; // -1: stays away
        int32_t start_at_frame;
    };
    // In the item scene case the loss is remembered through frames 0 and 1, and START comes in
    // frame 2, when play runs again. Two things drop the wait: the focus coming back, and play
    // ending, after which a new run is not paused. A loss on the title or in the stage intro
    // starts no wait at all, so the play that follows is left running.
    const Case cases[] = {
        {"running play", PLAY_RUNS, {PLAY_RUNS, PLAYER_PAUSE, PLAYER_PAUSE}, -1, 0},
        {"already paused", PLAYER_PAUSE, {PLAYER_PAUSE, PLAYER_PAUSE}, -1, -1},
        {"item scene, then play", ITEM_SCENE, {ITEM_SCENE, ITEM_SCENE, PLAY_RUNS}, -1, 2},
        {"item scene, back in time", ITEM_SCENE, {ITEM_SCENE, ITEM_SCENE, PLAY_RUNS}, 1, -1},
        {"title", TITLE, {TITLE, TITLE}, -1, -1},
        {"stage intro into play", INTRO, {INTRO, PLAY_RUNS}, -1, -1},
        {"play ended meanwhile", ITEM_SCENE, {GAME_END, PLAY_RUNS}, -1, -1},
    };
    for (const Case &c : cases) {
        FocusPause focus;
        focus_changed(focus, false, c.lost_in);
        int32_t pressed_at = -1, presses = 0;
        for (int32_t f = 0; f < static_cast<int32_t>(c.frames.size()); ++f) {
            // The return is handled before the check of the same frame. With the focus back before
            // frame 1, nothing is waiting any more when play runs in frame 2.
            if (f == c.back_before_frame)
                focus_changed(focus, true, c.frames[f]);
            // Asked once a frame, because the answer uses up the waiting pause: asking again in
            // the same view gives false.
            if (focus_pause_due(focus, c.frames[f])) {
                ++presses;
                pressed_at = f;
            }
        }
        EXPECT_EQ(pressed_at, c.start_at_frame) << c.name;
        // pressed_at only keeps the last press, so the count is what catches a START pressed
        // twice.
        EXPECT_LE(presses, 1) << c.name;
    }
}

// Each case: where Escape is pressed, then the game's moments frame by frame,
// and the frame in which START is pressed, or -1.
TEST(EscapePause, WaitsOutTheStageIntroAndItemScenes) {
    struct Case {
        const char *name;
        GameView pressed_in;
        std::vector<GameView> frames;
        int32_t start_at_frame;
    };
    // Unlike a lost focus, Escape pressed in the stage intro does wait: START comes in frame 2,
    // the first with play running. If the player pauses meanwhile the wait is dropped, or play
    // would be paused again as soon as it went on. In running play the key already is START, so a
    // wait would press it a second time.
    const Case cases[] = {
        {"stage intro into play", INTRO, {INTRO, INTRO, PLAY_RUNS, PLAYER_PAUSE}, 2},
        {"item scene, then play", ITEM_SCENE, {ITEM_SCENE, PLAY_RUNS, PLAY_RUNS}, 1},
        {"the player paused meanwhile", ITEM_SCENE, {PLAYER_PAUSE, PLAY_RUNS}, -1},
        {"play ended meanwhile", ITEM_SCENE, {GAME_END, PLAY_RUNS}, -1},
        {"running play: START itself, nothing waits", PLAY_RUNS, {PLAY_RUNS}, -1},
        {"title", TITLE, {TITLE, INTRO, PLAY_RUNS}, -1},
    };
    for (const Case &c : cases) {
        FocusPause focus;
        escape_pressed(focus, SDLK_ESCAPE, c.pressed_in);
        // This second key must not cancel Escape's wait either, as the first two cases still
        // expect their START.
        escape_pressed(focus, SDLK_a, c.pressed_in); // a key of no button waits for nothing
        int32_t pressed_at = -1, presses = 0;
        for (int32_t f = 0; f < static_cast<int32_t>(c.frames.size()); ++f)
            if (focus_pause_due(focus, c.frames[f])) {
                ++presses;
                pressed_at = f;
            }
        EXPECT_EQ(pressed_at, c.start_at_frame) << c.name;
        EXPECT_LE(presses, 1) << c.name;
    }
    // The window going away too still pauses once.
    FocusPause focus;
    // Escape and the lost focus share one FocusPause, so the two requests end in a single START,
    // and the last check finds nothing left.
    escape_pressed(focus, SDLK_ESCAPE, ITEM_SCENE);
    focus_changed(focus, false, ITEM_SCENE);
    EXPECT_FALSE(focus_pause_due(focus, ITEM_SCENE));
    EXPECT_TRUE(focus_pause_due(focus, PLAY_RUNS));
    EXPECT_FALSE(focus_pause_due(focus, PLAY_RUNS));
}

// Each case: what the keyboard does, tick by tick, and the button events the
// game is given for it, in order.
TEST(HeldKeys, EachReleaseLetsGoOfWhatItsPressPressed) {
    // AWAY is the window losing the focus. TICK does nothing of its own; it only lets time pass
    // for the volume repeat that follows every step.
    enum Act { PRESS, RELEASE, AWAY, TICK };
    struct Step {
        Act act;
        SDLKey key;
        GameView game;
        uint32_t now;
    };
    struct Case {
        const char *name;
        // Each step carries its own view of the game, so a key can be pressed in one moment and
        // released in another.
        std::vector<Step> steps;
        std::vector<std::pair<int32_t, bool>> events;
    };
    // In the volume case the key goes down at 1000. At 1299 it is too early for a repeat, at 1300
    // the first one comes, and at 1400 the second. The release at 1450 ends it, so 1600 adds
    // nothing: three presses and one release in all. When the window goes away, the held keys are
    // forgotten, so the later release of the Right arrow gives no second event and the minus key
    // no longer repeats.
    const Case cases[] = {
        {"Escape pauses, and its release lets go of START in the pause",
         {{PRESS, SDLK_ESCAPE, PLAY_RUNS, 0}, {RELEASE, SDLK_ESCAPE, PLAYER_PAUSE, 50}},
         {{BUTTON_START, true}, {BUTTON_START, false}}},
        {"the system's key repeat presses nothing again",
         {{PRESS, SDLK_LEFT, PLAY_RUNS, 0},
          {PRESS, SDLK_LEFT, PLAY_RUNS, 30},
          {RELEASE, SDLK_LEFT, PLAY_RUNS, 60}},
         {{BUTTON_LEFT, true}, {BUTTON_LEFT, false}}},
        {"a held volume key repeats until it is released",
         {{PRESS, SDLK_PLUS, TITLE, 1000},
          {TICK, SDLK_UNKNOWN, TITLE, 1299},
          {TICK, SDLK_UNKNOWN, TITLE, 1300},
          {TICK, SDLK_UNKNOWN, TITLE, 1400},
          {RELEASE, SDLK_PLUS, TITLE, 1450},
          {TICK, SDLK_UNKNOWN, TITLE, 1600}},
         {{BUTTON_VOL_UP, true},
          {BUTTON_VOL_UP, true},
          {BUTTON_VOL_UP, true},
          {BUTTON_VOL_UP, false}}},
        {"the window going away lets go of every held key once",
         {{PRESS, SDLK_RIGHT, PLAY_RUNS, 0},
          {PRESS, SDLK_MINUS, PLAY_RUNS, 0},
          {AWAY, SDLK_UNKNOWN, PLAY_RUNS, 10},
          {RELEASE, SDLK_RIGHT, PLAY_RUNS, 20},
          {TICK, SDLK_UNKNOWN, PLAY_RUNS, 1000}},
         {{BUTTON_RIGHT, true},
          {BUTTON_VOL_DOWN, true},
          {BUTTON_VOL_DOWN, false},
          {BUTTON_RIGHT, false}}}, // released in the keys' order: minus before right
        {"a key that stands for nothing",
         {{PRESS, SDLK_a, PLAY_RUNS, 0},
          {RELEASE, SDLK_a, PLAY_RUNS, 10},
          {PRESS, SDLK_ESCAPE, ITEM_SCENE, 20},
          {RELEASE, SDLK_ESCAPE, PLAY_RUNS, 30}},
         {}},
    };
    for (const Case &c : cases) {
        HeldKeys keys;
        ButtonQueue queue;
        for (const Step &s : c.steps) {
            // The button is worked out when the key goes down and kept with it, since release_key
            // is given no view of the game. Escape pressed in running play is START, and its
            // release must let go of START although Escape means SELECT in the pause by then. A
            // key that gave -1 at its press releases nothing, even if it would stand for a button
            // now.
            if (s.act == PRESS)
                press_key(keys, s.key, button_for_key(s.key, s.game), s.now, queue);
            else if (s.act == RELEASE)
                release_key(keys, s.key, queue);
            else if (s.act == AWAY)
                release_held_keys(keys, queue);
            // Runs after every step and after the step's own act, so a volume key released in this
            // step is already gone and cannot repeat once more.
            repeat_held_volume(keys, s.now, queue);
        }
        std::vector<std::pair<int32_t, bool>> events;
        int32_t button = 0;
        bool pressed = false;
        // Empties the queue from its oldest event on, so the comparison checks the order of the
        // events as well as their number.
        while (take_button(queue, &button, &pressed))
            events.emplace_back(button, pressed);
        EXPECT_EQ(events, c.events) << c.name;
    }
}
