// The bot's whole game replayed through the harness: the suite's longest
// test, labelled whole_game so that `ctest -LE whole_game` can leave it out.
#include "paddle_bot.h"
#include "play/items.h"
#include "play/play_controls.h"
#include "shell/loop_state.h"
#include "shell/rules.h"
#include "support/game_fixture.h"
#include "support/replay_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t FIRST_INTRO = 429; // stage 1's intro after START at the first chance

// What a bot's game went through, for the message of a failed check.
std::string summary(const BotGame &game) {
    std::string text = "intros";
    for (const int32_t f : game.intros)
        text += " " + std::to_string(f);
    text += "; clears";
    for (const int32_t f : game.clears)
        text += " " + std::to_string(f);
    text += "; lost";
    for (const int32_t f : game.lost)
        text += " " + std::to_string(f);
    text += "; caught (frame:item)";
    for (const BotCatch &c : game.catches)
        text += " " + std::to_string(c.frame) + ":" + std::to_string(c.item);
    return text + "; last frame " + std::to_string(game.last_frame);
}

} // namespace

using PlayBotReplay = GameTest;

// The bot plays a whole game from the title: it clears stages 1 to 4, with
// whatever items it catches on the way, and plays on into stage 5, the first
// with a warp hole, until the hole has swallowed the ball and let it go
// again. The harness replays its presses to the same intros, clears and lost
// balls, and to stage 5 in play.
TEST_F(PlayBotReplay, FromTheTitleIntoStageFive) {
    PaddleBot bot;
    int32_t warp_clock = 0; // warp_timer after the last frame
    int32_t after = -1;     // frames since the hole let the ball go
    const BotGame game = bot.play_game(60000, PaddleBot::meet_the_ball, [&] {
        if (after >= 0)
            ++after;
        else if (loop.stage_index == 5 && warp_clock != 0 && play.warp_timer == 0)
            after = 0;
        warp_clock = play.warp_timer;
        return after >= 40 || loop.game_state == STATE_GAME_END;
    });
    ASSERT_EQ(loop.stage_index, 5) << summary(game);
    ASSERT_EQ(loop.game_state, STATE_PLAY) << summary(game);
    ASSERT_EQ(after, 40) << summary(game);
    ASSERT_EQ(game.intros.size(), 5u) << summary(game);
    ASSERT_EQ(game.clears.size(), 4u) << summary(game);
    EXPECT_EQ(game.intros[0], FIRST_INTRO);
    const int32_t l = game.last_frame;
    const ReplayRun run = run_replay(game.script + std::to_string(l) + " end\n");
    ASSERT_EQ(run.status, 0) << run.err;

    // Every stage's intro: the sound at t 44, the stage music at t 286, and
    // play from the frame after.
    std::vector<int32_t> intro_sounds;
    for (const int32_t i : game.intros) {
        EXPECT_NE(run.state(i - 2), STATE_STAGE_INTRO) << i;
        EXPECT_EQ(run.state(i - 1), STATE_STAGE_INTRO) << i;
        EXPECT_EQ(run.timer(i - 1), 0) << i;
        EXPECT_TRUE(run.has(std::to_string(i + 286) + " music-load Quorvex/Bgm_L.ogg")) << i;
        EXPECT_TRUE(run.has(std::to_string(i + 286) + " music-play")) << i;
        EXPECT_EQ(run.state(i + 286), STATE_PLAY) << i;
        EXPECT_EQ(run.timer(i + 286), 0) << i;
        intro_sounds.push_back(i + 44);
    }
    EXPECT_EQ(run.frames_with("sound Quorvex/Se_Op.ogg 0"), intro_sounds);

    // Every clear: the jingle two frames on, the chime at t 131, and the next
    // intro after the 151 frames of the clear.
    std::vector<int32_t> jingles;
    for (size_t k = 0; k < game.clears.size(); ++k) {
        const int32_t c = game.clears[k];
        EXPECT_EQ(run.state(c), STATE_PLAY) << c;
        EXPECT_EQ(run.timer(c), 1) << c;
        EXPECT_TRUE(run.has(std::to_string(c + 2) + " music-fade 100")) << c;
        EXPECT_TRUE(run.has(std::to_string(c + 131) + " sound Quorvex/Se_Cl.ogg 0")) << c;
        EXPECT_EQ(run.state(c + 150), STATE_STAGE_INTRO) << c;
        EXPECT_EQ(game.intros[k + 1], c + 151);
        jingles.push_back(c + 2);
    }
    EXPECT_EQ(run.frames_with("sound Quorvex/Bgm_c.ogg 1"), jingles);

    // The balls the bot lost, and no others.
    EXPECT_EQ(run.frames_with("sound Quorvex/Se_Ou.ogg 0"), game.lost);

    // Stage 5 in play to the end of the run: the serve, the launch and the
    // rally, with no stage end.
    const int32_t play5 = game.intros[4] + 287;
    ASSERT_GT(l, play5 + 200);
    int32_t launch = -1;
    for (int32_t f = play5; f <= l; ++f) {
        EXPECT_EQ(run.state(f), STATE_PLAY) << f;
        if (launch < 0 && f > play5 && run.timer(f - 1) == 31 && run.timer(f) == 0)
            launch = f;
    }
    EXPECT_GT(launch, play5 + 30);
    EXPECT_EQ(run.screen(l + 1), "");
}

// The freeze the second rules mend, as a player reaches it: two hidden
// sequences in the first serve's pause give four lives, the bot plays on
// until it catches an extra life, and during that life's scene the sequence
// gives the fifth. A recording of the first rules (no rules line) replays
// frozen for good and verifies; the same presses by rules 2 play the scene
// to its end and play goes on.
TEST_F(PlayBotReplay, FifthLifeDuringTheExtraLifeSceneByEachRules) {
    PaddleBot bot;
    rules_version = RULES_FIRST;
    // The test's own presses, queued before the bot's in their frame.
    std::vector<std::pair<int32_t, int32_t>> taps; // frame, button
    int32_t f = 0, paused_at = -1, scene_seen = -1, frozen_from = -1;
    const auto tap_next = [&](int32_t button) {
        replay_queue_button(button, true);
        replay_queue_button(button, false);
        taps.push_back({f, button});
    };
    const BotGame game = bot.play_game(60000, PaddleBot::meet_the_ball, [&] {
        ++f; // the frame about to run
        const int32_t sequences_from = paused_at + 5;
        const int32_t sequences_end = sequences_from + 2 * HIDDEN_SEQUENCE_LENGTH;
        if (paused_at < 0 && loop.game_state == STATE_PLAY && loop.play_phase == PHASE_SERVE) {
            paused_at = f;
            tap_next(BUTTON_START);
        } else if (paused_at >= 0 && f >= sequences_from && f < sequences_end) {
            tap_next(hidden_sequence[(f - sequences_from) % HIDDEN_SEQUENCE_LENGTH]);
        } else if (paused_at >= 0 && f == sequences_end) {
            tap_next(BUTTON_START);
        }
        if (scene_seen < 0 && play.item_scene == ITEM_SCENE_EXTRA_LIFE && loop.lives == 4)
            scene_seen = f;
        if (scene_seen >= 0 && f >= scene_seen + 5 && f < scene_seen + 5 + HIDDEN_SEQUENCE_LENGTH)
            tap_next(hidden_sequence[f - scene_seen - 5]);
        if (frozen_from < 0 && scene_seen >= 0 && loop.lives == 5)
            frozen_from = f;
        return (frozen_from >= 0 && f >= frozen_from + 300) || loop.game_state == STATE_GAME_END;
    });
    ASSERT_GE(scene_seen, 0) << summary(game);
    ASSERT_GE(frozen_from, 0) << summary(game);
    EXPECT_EQ(play.play_frozen, 1);
    EXPECT_EQ(play.active_item, ITEM_RESET);
    const int32_t l = game.last_frame;
    // The presses of both, the test's first in each frame; then, for the
    // recording, a check every 100 frames from the first rules' run.
    std::string presses;
    std::istringstream bot_lines(game.script);
    std::string line;
    bool more = static_cast<bool>(std::getline(bot_lines, line));
    size_t t = 0;
    for (int32_t g = 0; g <= l; ++g) {
        for (; t < taps.size() && taps[t].first == g; ++t)
            presses += std::to_string(g) + " press " + std::to_string(taps[t].second) + "\n" +
                       std::to_string(g) + " release " + std::to_string(taps[t].second) + "\n";
        for (; more && std::stoi(line) == g;
             more = static_cast<bool>(std::getline(bot_lines, line)))
            presses += line + "\n";
    }
    presses += std::to_string(l) + " end\n";

    const ReplayRun first = run_replay(presses);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.state(l), STATE_PLAY);
    for (int32_t g = frozen_from + 10; g <= l; ++g)
        ASSERT_EQ(first.screen(g), first.screen(frozen_from + 10)) << g;
    std::string recording;
    std::istringstream in(presses);
    int32_t next_check = 0;
    for (std::string each; std::getline(in, each);) {
        for (; next_check <= std::stoi(each); next_check += 100)
            recording += std::to_string(next_check) + " check " + first.screen(next_check) + "\n";
        recording += each + "\n";
    }
    const ReplayRun verified = run_replay(recording);
    EXPECT_EQ(verified.status, 0) << verified.err;

    const ReplayRun second = run_replay("0 rules 2\n" + presses);
    ASSERT_EQ(second.status, 0) << second.err;
    // The same game up to the frame the fifth life came in.
    EXPECT_EQ(second.screen(frozen_from - 2), first.screen(frozen_from - 2));
    EXPECT_NE(second.screen(frozen_from - 1), first.screen(frozen_from - 1));
    EXPECT_EQ(second.state(l), STATE_PLAY);
    EXPECT_NE(second.screen(l), first.screen(l));
    EXPECT_NE(second.screen(l), second.screen(l - 50)); // the ball moves on
}
