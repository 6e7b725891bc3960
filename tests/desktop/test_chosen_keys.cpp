// Keys of the player's own: key.BUTTON=NAME lines of the settings file, read,
// put in force over the defaults, and listed by --keys.
#include "desktop/keys.h"
#include "desktop/settings.h"
#include "shell/buttons.h"
#include "shell/loop_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The two zeros mean that play is not frozen and no item scene is up. These tests need both views
// because a key's button can depend on the moment: the select key is START in running play and
// SELECT on the title.
const GameView TITLE{STATE_TITLE, 0, 0};
const GameView PLAY_RUNS{STATE_PLAY, 0, 0};

using Choices = std::vector<std::pair<std::string, std::string>>;

// SDL knows the keys' names once its video is up; the dummy driver opens
// nothing.
class ChosenKeys : public ::testing::Test {
  protected:
    // Runs once before the first test of the fixture. The driver variable has to be set before the
    // video subsystem starts, because SDL picks its driver at that moment.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    // The choices made by choose_keys stay in force after the call, so an empty list puts the
    // defaults back and no test inherits the keys of the one before it.
    void TearDown() override { choose_keys({}); }
};

} // namespace

TEST_F(ChosenKeys, NamesAreSdlsInAnyCase) {
    EXPECT_EQ(key_named("a"), SDLK_a);
    EXPECT_EQ(key_named("A"), SDLK_a);
    EXPECT_EQ(key_named("Space"), SDLK_SPACE);
    EXPECT_EQ(key_named("left ctrl"), SDLK_LCTRL);
    EXPECT_EQ(key_named("enter"), SDLK_KP_ENTER); // the keypad's
    EXPECT_EQ(key_named("return"), SDLK_RETURN);
    EXPECT_EQ(key_named("f5"), SDLK_F5);
    // SDL gives this text as the name of a key it has no name for, so it must not be taken for the
    // name of a real key.
    EXPECT_EQ(key_named("unknown key"), SDLK_UNKNOWN);
    EXPECT_EQ(key_named("spacebar"), SDLK_UNKNOWN);
    EXPECT_EQ(key_named(""), SDLK_UNKNOWN);
}

// Each case: the chosen keys, what is reported, and keys with the button they
// then stand for in running play (-1: none).
TEST_F(ChosenKeys, ChosenKeysReplaceTheDefaultsOfTheirButton) {
    struct KeyButton {
        SDLKey key;
        int32_t button;
    };
    struct Case {
        const char *name;
        Choices chosen;
        const char *reported; // a part of the line, or "" for none
        std::vector<KeyButton> then;
    };
    // A choice takes the place of all its button's defaults: with b on Left Ctrl, both Space and x
    // stand for nothing. A choice that is refused leaves its button as it was. With left=a and
    // right=a, the first line wins, so a steers left, the Left arrow is free, and the Right arrow
    // still steers right. With left=a and then left=j, the button keeps a and j gets nothing.
    const std::vector<Case> cases = {
        {"none", {}, "", {{SDLK_LEFT, BUTTON_LEFT}, {SDLK_SPACE, BUTTON_B}, {SDLK_a, -1}}},
        {"a and d steer",
         {{"left", "a"}, {"right", "d"}},
         "",
         {{SDLK_a, BUTTON_LEFT}, {SDLK_d, BUTTON_RIGHT}, {SDLK_LEFT, -1}, {SDLK_RIGHT, -1}}},
        {"any case",
         {{"b", "Left Ctrl"}},
         "",
         {{SDLK_LCTRL, BUTTON_B}, {SDLK_SPACE, -1}, {SDLK_x, -1}}},
        {"a default of another button moves over",
         {{"b", "z"}},
         "",
         {{SDLK_z, BUTTON_B}, {SDLK_SPACE, -1}}},
        {"unknown name keeps the default",
         {{"left", "spacebar"}, {"right", "d"}},
         "key.left=spacebar: no key of that name",
         {{SDLK_LEFT, BUTTON_LEFT}, {SDLK_d, BUTTON_RIGHT}}},
        {"a key given twice",
         {{"left", "a"}, {"right", "a"}},
         "key.right=a: given twice",
         {{SDLK_a, BUTTON_LEFT}, {SDLK_RIGHT, BUTTON_RIGHT}, {SDLK_LEFT, -1}}},
        {"F11 is the fullscreen key",
         {{"start", "f11"}},
         "key.start=f11: F11 is the fullscreen key, and no button's",
         {{SDLK_RETURN, BUTTON_START}, {SDLK_F11, -1}}},
        {"a button given twice",
         {{"left", "a"}, {"left", "j"}},
         "key.left=j: given twice",
         {{SDLK_a, BUTTON_LEFT}, {SDLK_j, -1}}},
        {"the select key pauses play as Escape does",
         {{"select", "backspace"}},
         "",
         {{SDLK_BACKSPACE, BUTTON_START}, {SDLK_ESCAPE, -1}}},
    };
    // Nothing is reset between cases, so each call must start again from the defaults. The unknown
    // name case relies on this: it expects the Left arrow to steer again although an earlier case
    // had moved left to a.
    for (const Case &c : cases) {
        const std::string problem = choose_keys(c.chosen);
        if (*c.reported == '\0') {
            EXPECT_EQ(problem, "") << c.name;
        } else {
            // Only parts of the line are looked for, so the wording around them may change. Every
            // refusal must also say that the defaults were kept.
            EXPECT_NE(problem.find(c.reported), std::string::npos) << c.name << ": " << problem;
            EXPECT_NE(problem.find("defaults kept"), std::string::npos) << c.name;
        }
        for (const KeyButton &k : c.then)
            EXPECT_EQ(button_for_key(k.key, PLAY_RUNS), k.button)
                << c.name << ": " << SDL_GetKeyName(k.key);
    }
    // The same choice as in the last case, now seen from the title: there Backspace is SELECT
    // itself, where running play made it START.
    choose_keys({{"select", "backspace"}});
    EXPECT_EQ(button_for_key(SDLK_BACKSPACE, TITLE), BUTTON_SELECT);
}

TEST_F(ChosenKeys, KeysInForceAreListed) {
    // Here "a" is a key in the first pair and a button in the second. Space is one of b's
    // defaults, so giving it to button a leaves b with x alone.
    choose_keys({{"left", "a"}, {"a", "space"}});
    const std::string listed = keys_in_force();
    // Button names are padded to nine columns, and the newline in each expected text proves that
    // no further key follows on that line.
    EXPECT_NE(listed.find("left     a\n"), std::string::npos) << listed;
    EXPECT_NE(listed.find("a        space\n"), std::string::npos) << listed;
    EXPECT_NE(listed.find("b        x\n"), std::string::npos) << listed;
    // Start was not chosen, so it lists all its defaults, with the keypad's key under SDL's name
    // "enter".
    EXPECT_NE(listed.find("start    return, enter, p\n"), std::string::npos) << listed;
}

// The settings file's key and mouse lines, as the reader keeps them.
TEST(ChosenKeySettings, KeyAndMouseLinesAreRead) {
    // mkdtemp writes the folder's final name over the X's, so this must be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/tessaroll-keys-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/settings";
    struct Case {
        const char *text;
        bool mouse;
        Choices keys;
        const char *problem;
    };
    // The first case has no mouse line and so shows that the mouse is on by default. Spaces around
    // the equals sign are dropped and the key's name is lowered, so "key.right = D" is kept as
    // right and d, while the space inside "left ctrl" stays. A bad line is reported and skipped,
    // and the lines after it still count: mouse=2 leaves the mouse on and key.b=x is read.
    const std::vector<Case> cases = {
        {"volume=64\n", true, {}, ""},
        {"mouse=0\n", false, {}, ""},
        {"mouse=1\nkey.left=a\nkey.right = D\n", true, {{"left", "a"}, {"right", "d"}}, ""},
        {"key.b=left ctrl\n", true, {{"b", "left ctrl"}}, ""},
        {"key.jump=a\nkey.b=x\n", true, {{"b", "x"}}, "unknown key 'key.jump'"},
        {"mouse=2\nkey.b=x\n", true, {{"b", "x"}}, "'2' is not a value of mouse on line 1"},
    };
    for (const Case &c : cases) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before it
        // is read. Opening it again empties the file of the previous case's text.
        std::ofstream(path) << c.text;
        const SettingsRead read = read_settings(path);
        EXPECT_EQ(read.settings.mouse, c.mouse) << c.text;
        EXPECT_EQ(read.settings.keys, c.keys) << c.text;
        if (*c.problem == '\0')
            EXPECT_EQ(read.problem, "") << c.text;
        else
            EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
    }
}
