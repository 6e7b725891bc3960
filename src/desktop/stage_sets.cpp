// The stage sets the desktop knows and the one in play.
#include "desktop/stage_sets.h"

#include "desktop/files.h"

#include <algorithm>
#include <cstdio>

namespace {

// Keeps in file-level variables the two set folders, the set in play, and the latest choice made
// on screen. Folder files are read into KnownSet entries for the choosing screen, which hands one
// back through choose_stages_on_screen. That choice then goes two ways: take_stages_choice yields
// it once to be played, while stages_chosen_on_screen goes on reporting its path for the settings.
// The folders must be given before sets are listed.
std::string shipped_folder, own_folder;
StageSet in_play = built_in_stage_set();
std::string in_play_path;
bool built_in_in_play = true;
bool chosen = false;
std::string chosen_path;
KnownSet waiting;
bool choice_waits = false;
std::string notice;

// The most sets a folder lists: more are left out, by name.
constexpr size_t SETS_LISTED = 200;

// The *.tsst files of a folder, by name.
std::vector<std::string> set_files(const std::string &folder) {
    std::vector<std::string> names;
    for (const std::string &name : names_in_folder(folder))
        if (name.size() > 5 && name[0] != '.' && name.compare(name.size() - 5, 5, ".tsst") == 0)
            names.push_back(name);
    // Sorted before the cut, so the names kept are the first 200 in byte order, whatever order the
    // folder gave.
    std::sort(names.begin(), names.end());
    if (names.size() > SETS_LISTED)
        names.resize(SETS_LISTED);
    return names;
}

// 32-bit FNV-1a.
uint32_t fnv(const std::string &text) {
    // Unsigned arithmetic wraps at 32 bits as the hash needs, and the cast keeps bytes above 0x7f
    // from being sign-extended.
    uint32_t h = 2166136261u;
    for (const char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

} // namespace

void know_stage_set_folders(const std::string &shipped, const std::string &own) {
    shipped_folder = shipped;
    own_folder = own;
}

const std::string &own_stage_sets_folder() {
    return own_folder;
}

KnownSet read_known_set(const std::string &path) {
    KnownSet known;
    known.path = path;
    known.set = built_in_stage_set();
    // Read apart from known.set, so whatever a refused file leaves here is dropped and the
    // built-in stages stand.
    StageSet set;
    if (read_stage_set_file(path, set, known.problem))
        known.set = set;
    return known;
}

std::vector<KnownSet> known_stage_sets() {
    std::vector<KnownSet> sets = {KnownSet{"", built_in_stage_set(), "", true}};
    for (const std::string *folder : {&shipped_folder, &own_folder})
        for (const std::string &name : set_files(*folder)) {
            sets.push_back(read_known_set(*folder + "/" + name));
            // Compares addresses, not text: two folders with the same path are still told apart.
            sets.back().shipped = folder == &shipped_folder;
        }
    return sets;
}

void set_stages_in_play(const StageSet &set, const std::string &path) {
    in_play = set;
    built_in_in_play = is_built_in_set(set);
    in_play_path = built_in_in_play ? "" : path;
}

bool built_in_set_in_play() {
    return built_in_in_play;
}

const StageSet &stages_in_play() {
    return in_play;
}

const std::string &stages_in_play_path() {
    return in_play_path;
}

bool is_built_in_set(const StageSet &set) {
    // Worked out once, at the first call. Comparing links means a file holding the same stages
    // counts as built in, and set_stages_in_play then drops its path.
    static const std::string own = stage_set_link(built_in_stage_set());
    return stage_set_link(set) == own;
}

bool stages_chosen_on_screen(std::string *path) {
    *path = chosen_path;
    return chosen;
}

void choose_stages_on_screen(const KnownSet &known) {
    // The settings hold a path on a line of its own.
    chosen = std::none_of(known.path.begin(), known.path.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    // A path with a control character is still played this run, but with chosen false the settings
    // don't take it.
    chosen_path = known.path;
    waiting = known;
    choice_waits = true;
}

bool take_stages_choice(KnownSet *known) {
    if (!choice_waits)
        return false;
    choice_waits = false;
    *known = waiting;
    return true;
}

void set_stages_notice(const std::string &text) {
    notice = text;
}

const std::string &stages_notice() {
    return notice;
}

std::string stage_set_list_name(const StageSet &set) {
    if (is_built_in_set(set))
        return "";
    // "Ice & Fire!" becomes "ice_fire_", as a run of other characters adds a single "_", and then
    // "ice_fire" once the end is trimmed.
    std::string name;
    for (const char c : set.name) {
        const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        const bool letter = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9');
        if (letter && name.size() < 24)
            name += lower;
        else if (!letter && !name.empty() && name.back() != '_' && name.size() < 24)
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    // Eight hex digits and the closing null.
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x", fnv(stage_set_link(set)));
    return "set_" + (name.empty() ? "" : name + "_") + hash;
}

std::string stage_set_title(const StageSet &set) {
    return set.name + " by " + set.author;
}
