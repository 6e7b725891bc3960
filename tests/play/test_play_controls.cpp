// The buttons during play: drive, pause, quitting, launch, item controls and
// the hidden sequence.
#include "play/play_controls.h"

#include "play/play_frame.h"
#include "play/play_state.h"
#include "present/sound.h"
#include "shell/input.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"
#include "support/game_fixture.h"

#include <sstream>
#include <string>
#include <vector>

// Runs each test with stdout captured, so the log lines the controls print can be compared as
// text. Only one capture can be open at a time: SetUp opens it, logged() closes it and opens the
// next, and TearDown closes the last one.
class PlayControls : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        loop.game_state = STATE_PLAY;
        testing::internal::CaptureStdout(); // the volume and music log lines
    }
    void TearDown() override { testing::internal::GetCapturedStdout(); }

    // The log lines so far, without the frame number; starts a new capture.
    std::vector<std::string> logged() {
        // Reading the capture also ends it. The new one has to start straight away, or later
        // output would escape and TearDown would have no capture to close.
        std::istringstream out(testing::internal::GetCapturedStdout());
        testing::internal::CaptureStdout();
        std::vector<std::string> lines;
        // A line such as "12 volume 0" becomes "volume 0". Without a space, find gives npos, npos
        // + 1 wraps to 0 and the whole line is kept.
        for (std::string line; std::getline(out, line);)
            lines.push_back(line.substr(line.find(' ') + 1));
        return lines;
    }
};

// Sends presses only, with no releases and no frame run in between.
static void press_all(const std::vector<int32_t> &buttons) {
    for (int32_t b : buttons)
        play_press(b);
}

// Copies the table out, so the tests follow its contents and length instead of repeating them.
static std::vector<int32_t> whole_sequence() {
    return std::vector<int32_t>(hidden_sequence, hidden_sequence + HIDDEN_SEQUENCE_LENGTH);
}

// A press outside these six leaves the progress alone, so an entry with another button could never
// be matched and the sequence could not be finished.
TEST_F(PlayControls, HiddenSequenceTableUsesOnlyItsSixButtons) {
    for (int32_t b : whole_sequence())
        EXPECT_TRUE(b == BUTTON_UP || b == BUTTON_DOWN || b == BUTTON_LEFT || b == BUTTON_RIGHT ||
                    b == BUTTON_A || b == BUTTON_B);
}

TEST_F(PlayControls, PauseMutesAndResumeRestores) {
    volume = 20;
    play_press(BUTTON_START);
    EXPECT_EQ(play.play_frozen, 1);
    EXPECT_EQ(play.saved_volume, 20);
    EXPECT_EQ(volume, 0);
    EXPECT_TRUE(play_is_frozen());
    handle_press(BUTTON_VOL_UP); // heard at once, forgotten on resume
    handle_press(BUTTON_VOL_UP);
    play_press(BUTTON_START);
    EXPECT_EQ(play.play_frozen, 0);
    EXPECT_EQ(volume, 20);
    // One line per change: the pause mutes to 0, two presses step by 2 to 4, and resuming brings
    // back the saved 20.
    EXPECT_EQ(logged(),
              (std::vector<std::string>{"volume 0", "volume 2", "volume 4", "volume 20"}));
}

TEST_F(PlayControls, StartDoesNothingWhenTheFieldIsEmptyOrDuringAScene) {
    play.blocks_left = 0;
    play_press(BUTTON_START);
    EXPECT_EQ(play.play_frozen, 0);
    play.blocks_left = 40;
    // The scene already holds the freeze, so START must not pass for a resume and clear it.
    play.item_scene = 2;
    play.play_frozen = 1;
    play_press(BUTTON_START);
    EXPECT_EQ(play.play_frozen, 1);
    EXPECT_TRUE(logged().empty());
}

TEST_F(PlayControls, SelectWhileFrozenEndsTheGame) {
    volume = 30;
    play_press(BUTTON_START);
    handle_press(BUTTON_VOL_DOWN);
    loop.sequence_progress = 3;
    // Drops the lines of the pause, so the next check sees only what SELECT logs.
    logged();
    handle_press(BUTTON_SELECT);
    EXPECT_EQ(logged(), (std::vector<std::string>{"music-fade 100", "volume 30"}));
    EXPECT_EQ(loop.game_state, STATE_GAME_END);
    EXPECT_EQ(loop.state_timer, 85);
    EXPECT_EQ(loop.play_phase, PHASE_LOST);
    EXPECT_EQ(play.blocks_left, 170);
    EXPECT_EQ(play.play_frozen, 1);
    EXPECT_EQ(loop.sequence_progress, 0);
    EXPECT_EQ(current_music, nullptr);
}

// The freeze comes from the scene, not from a pause, so nothing saved the volume here. Quitting
// still copies saved_volume back, whatever it holds.
TEST_F(PlayControls, SelectDuringAnItemSceneRestoresTheLastSavedVolume) {
    play.item_scene = 6;
    play.play_frozen = 1;
    play.saved_volume = 0;
    play_press(BUTTON_SELECT);
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(loop.game_state, STATE_GAME_END);
}

TEST_F(PlayControls, Launch) {
    struct Case {
        int32_t timer, phase, frozen, paddle_x, presses;
        int32_t want_timer, want_dx;
    };
    // A launch needs the serve, no freeze and a timer of at least 30; it then sets the timer to
    // 50. A paddle at x 116 or less also turns the ball, 117 does not. Two presses at x 0 turn it
    // twice, from 1 to -1 and back, because the phase is still the serve. Refused presses leave
    // the direction alone even at x 50.
    const std::vector<Case> cases = {
        {31, PHASE_SERVE, 0, 117, 1, 50, 1}, {31, PHASE_SERVE, 0, 116, 1, 50, -1},
        {31, PHASE_SERVE, 0, 0, 2, 50, 1},   {30, PHASE_SERVE, 0, 150, 1, 50, 1},
        {29, PHASE_SERVE, 0, 50, 1, 29, 1},  {0, PHASE_SERVE, 0, 50, 1, 0, 1},
        {31, PHASE_SERVE, 1, 50, 1, 31, 1},  {31, PHASE_RALLY, 0, 50, 1, 31, 1},
        {31, PHASE_LOST, 0, 50, 1, 31, 1},
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        loop.state_timer = c.timer;
        loop.play_phase = c.phase;
        play.play_frozen = c.frozen;
        play.paddle_x = c.paddle_x;
        for (int32_t i = 0; i < c.presses; ++i)
            play_press(BUTTON_B);
        EXPECT_EQ(loop.state_timer, c.want_timer) << c.timer << " " << c.paddle_x;
        EXPECT_EQ(play.ball_dx, c.want_dx) << c.timer << " " << c.paddle_x;
    }
}

TEST_F(PlayControls, DriveAndReverse) {
    struct Case {
        int32_t item, timer, button, want_dir;
    };
    // Reverse still works at timer 0 and has ended at -1. Another item with time left does not
    // swap the buttons.
    const std::vector<Case> cases = {
        {0, 0, BUTTON_LEFT, -1},
        {0, 0, BUTTON_RIGHT, 1},
        {ITEM_REVERSE, 150, BUTTON_LEFT, 1},
        {ITEM_REVERSE, 0, BUTTON_RIGHT, -1},
        {ITEM_REVERSE, -1, BUTTON_LEFT, -1},
        {ITEM_STEER, 150, BUTTON_LEFT, -1},
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        play.active_item = c.item;
        play.item_timer = c.timer;
        // A leftover speed, to show that a press starts the drive again from 0.
        play.paddle_speed = 9;
        play_press(c.button);
        EXPECT_EQ(play.paddle_dir, c.want_dir) << c.item << " " << c.timer;
        EXPECT_EQ(play.paddle_speed, 0);
        // Releasing the button that was not pressed ends the drive too. The glide takes the
        // direction driven, not the button's: LEFT under reverse glides with 1.
        play_release(c.button == BUTTON_LEFT ? BUTTON_RIGHT : BUTTON_LEFT);
        EXPECT_EQ(play.paddle_dir, 0);
        EXPECT_EQ(play.paddle_glide_dir, c.want_dir);
    }
}

TEST_F(PlayControls, SteerAndLaserTrigger) {
    struct Case {
        int32_t item, timer, frozen, button;
        int32_t want_dx, want_dy, want_fire;
    };
    // The ball starts with both directions at 1. L turns dx and R turns dy, with the timer at 0 or
    // above and play not frozen.
    const std::vector<Case> cases = {
        {ITEM_STEER, 100, 0, BUTTON_L, -1, 1, 0},
        {ITEM_STEER, 0, 0, BUTTON_R, 1, -1, 0},
        {ITEM_STEER, -3, 0, BUTTON_L, 1, 1, 0},
        {ITEM_STEER, 100, 1, BUTTON_R, 1, 1, 0},
        {0, 0, 0, BUTTON_L, 1, 1, 0},
        {ITEM_LASER, 100, 0, BUTTON_Y, 1, 1, 1},
        {ITEM_LASER, 100, 1, BUTTON_Y, 1, 1, 0},
        {ITEM_STEER, 100, 0, BUTTON_Y, 1, 1, 0},
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        play.active_item = c.item;
        play.item_timer = c.timer;
        play.play_frozen = c.frozen;
        play_press(c.button);
        EXPECT_EQ(play.ball_dx, c.want_dx) << c.item << " " << c.button;
        EXPECT_EQ(play.ball_dy, c.want_dy) << c.item << " " << c.button;
        EXPECT_EQ(loop.fire_held, c.want_fire) << c.item << " " << c.button;
    }
    loop.fire_held = 1;
    play.active_item = ITEM_LASER;
    play_release(BUTTON_Y);
    EXPECT_EQ(loop.fire_held, 0);
    // Set again because the release above cleared it. Without the laser, releasing Y leaves the
    // flag as it is.
    loop.fire_held = 1;
    play.active_item = 0;
    play_release(BUTTON_Y);
    EXPECT_EQ(loop.fire_held, 1);
}

TEST_F(PlayControls, HiddenSequenceGivesALife) {
    struct Case {
        int32_t lives, want_lives;
    };
    // Five lives is the cap: finishing the sequence there adds none but still resets the progress.
    for (const Case c : std::vector<Case>{{1, 2}, {4, 5}, {5, 5}}) {
        reset_all_game_state();
        loop.lives = c.lives;
        play.play_frozen = 1;
        const std::vector<int32_t> seq = whole_sequence();
        // Stops one short of the end, so the lives can be checked before the last press earns one.
        for (size_t i = 0; i + 1 < seq.size(); ++i) {
            play_press(seq[i]);
            EXPECT_EQ(loop.sequence_progress, static_cast<int32_t>(i + 1));
        }
        EXPECT_EQ(loop.lives, c.lives);
        play_press(seq.back());
        EXPECT_EQ(loop.lives, c.want_lives) << c.lives;
        EXPECT_EQ(loop.sequence_progress, 0);
    }
}

TEST_F(PlayControls, HiddenSequenceMismatchStartsOver) {
    play.play_frozen = 1;
    const std::vector<int32_t> seq = whole_sequence();
    press_all({seq[0], seq[1], seq[2]});
    EXPECT_EQ(loop.sequence_progress, 3);
    // The wrong press does not count as the first entry of a new try, even
    // when it is the sequence's first button.
    const int32_t wrong = seq[3] == seq[0] ? BUTTON_DOWN : seq[0];
    // If the first and fourth entries were both DOWN, the fallback would be the right button and
    // the test would prove nothing.
    ASSERT_NE(wrong, seq[3]);
    play_press(wrong);
    EXPECT_EQ(loop.sequence_progress, 0);
    // Buttons outside the sequence's six leave it alone.
    press_all({seq[0], seq[1]});
    press_all({BUTTON_L, BUTTON_R, BUTTON_Y, BUTTON_X, BUTTON_UP_LEFT, BUTTON_STICK});
    EXPECT_EQ(loop.sequence_progress, 2);
    // Pausing or resuming starts it over.
    play_press(BUTTON_START);
    EXPECT_EQ(loop.sequence_progress, 0);
}

TEST_F(PlayControls, HiddenSequenceOnlyWhileFrozen) {
    const int32_t lives_before = loop.lives;
    press_all(whole_sequence());
    EXPECT_EQ(loop.sequence_progress, 0);
    // Finishing the sequence also leaves the progress at 0, so the unchanged lives are what show
    // that it was not counted.
    EXPECT_EQ(loop.lives, lives_before);
}
