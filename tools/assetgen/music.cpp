// Music: the title loop (Bgm), the stage loop (Bgm_L) and the two jingles
// (Bgm_c after a cleared stage or a won game, Bgm_b after a lost one).
// Melodies are note text (see synth.h); chords drive the bass and the arps.
#include "assets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A chord name: root ("C", "F#", "Bb"), then "m" for minor, "7" for a
// seventh, "5" for a bare fifth. Gives the root's semitone (C = 0) and the
// chord's intervals.
struct Chord {
    int root = 0;
    std::vector<int> intervals;
};

Chord parse_chord(const std::string &name) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};
    Chord c;
    c.root = base[name.at(0) - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') {
        ++c.root;
        ++i;
    } else if (i < name.size() && name[i] == 'b') {
        --c.root;
        ++i;
    }
    c.root = (c.root + 12) % 12;
    std::string q = name.substr(i);
    if (q == "")
        c.intervals = {0, 4, 7};
    else if (q == "m")
        c.intervals = {0, 3, 7};
    else if (q == "7")
        c.intervals = {0, 4, 7, 10};
    else if (q == "m7")
        c.intervals = {0, 3, 7, 10};
    else if (q == "5")
        c.intervals = {0, 7, 12};
    else if (q == "sus")
        c.intervals = {0, 5, 7};
    else {
        std::fprintf(stderr, "bad chord '%s'\n", name.c_str());
        std::exit(1);
    }
    return c;
}

// Frequency of semitone s (C = 0) in the given octave.
float pitch(int s, int octave) {
    int midi = (octave + 1) * 12 + s;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

std::vector<std::string> split(const std::string &text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok)
        if (tok != "|")
            out.push_back(tok);
    return out;
}

// One chord per half bar (8 steps); "." repeats the previous chord.
struct Harmony {
    std::vector<Chord> halves;
};

Harmony parse_harmony(const std::string &text) {
    Harmony h;
    for (const std::string &tok : split(text))
        h.halves.push_back(tok == "." ? h.halves.back() : parse_chord(tok));
    return h;
}

// Bass on the chord roots in eighths: figure gives the four notes of each
// half bar as semitones above the root.
void add_bass(Audio &out, const Instrument &ins, const Harmony &h, double start, double step,
              int octave, const std::vector<int> &figure) {
    for (size_t i = 0; i < h.halves.size(); ++i) {
        const Chord &c = h.halves[i];
        double t = start + i * 8 * step;
        for (size_t k = 0; k < figure.size(); ++k)
            add_note(out, ins, t + k * 2 * step, 2 * step * ins.gate,
                     pitch(c.root + figure[k], octave));
    }
}

// Chord stabs on one voice as a fast arpeggio, on the given steps of each half bar.
void add_arps(Audio &out, Instrument ins, const Harmony &h, double start, double step, int octave,
              const std::vector<int> &hits, int hit_len) {
    for (size_t i = 0; i < h.halves.size(); ++i) {
        const Chord &c = h.halves[i];
        ins.arp = c.intervals;
        for (int k : hits)
            add_note(out, ins, start + (i * 8 + k) * step, hit_len * step * ins.gate,
                     pitch(c.root, octave));
    }
}

// Adds a melody and stops the generator if it does not fill exactly the
// expected number of bars, so a miscounted bar cannot shift a whole tune.
void add_bars(Audio &out, const Instrument &ins, const std::string &notes, double start,
              double step, int bars, int transpose = 0) {
    int steps = add_sequence(out, ins, notes, start, step, transpose);
    if (steps != bars * 16) {
        std::fprintf(stderr, "melody is %d steps, expected %d: %s\n", steps, bars * 16,
                     notes.c_str());
        std::exit(1);
    }
}

// Loop mastering: tails folded onto the start, echo round the loop, gentle
// compression, then the common level. The last sample leads into the first.
void master_loop(Audio &a, size_t loop_frames, double echo_delay) {
    fold_loop(a, loop_frames);
    add_echo(a, echo_delay, 0.22f, true);
    remove_dc(a, true);
    normalise(a, 0.0f);
    compress(a, 0.45f, 2.5f, true);
    master(a, true, 0.0f);
}

// Jingle mastering: echo tail, compression, the common level, short fades.
void master_jingle(Audio &a, double echo_delay) {
    add_echo(a, echo_delay, 0.2f, false);
    remove_dc(a, false);
    normalise(a, 0.0f);
    compress(a, 0.5f, 2.0f, false);
    trim_tail(a, 0.003f);
    master(a, false, 6.0f);
}

// One eight-bar section of a loop: its lead, chords (one per half bar), bass
// figure, beat, and whether the lead is doubled an octave down.
struct Section {
    const char *lead;
    const char *chords;
    std::vector<int> bass;
    const char *beat;
    bool doubled;
};

// The pitched voices of a loop.
struct Band {
    const Instrument &lead, &lead_low, &bass, &arp;
};

// A section's pitched voices from t: the lead (doubled an octave down where
// the section asks), the bass, and arpeggio stabs on the given steps of each
// half bar.
void add_section(Audio &a, const Section &sec, double t, double step, const Band &band,
                 const std::vector<int> &arp_hits, int arp_len) {
    add_bars(a, band.lead, sec.lead, t, step, 8);
    if (sec.doubled)
        add_bars(a, band.lead_low, sec.lead, t, step, 8, -12);
    Harmony h = parse_harmony(sec.chords);
    add_bass(a, band.bass, h, t, step, 2, sec.bass);
    add_arps(a, band.arp, h, t, step, 4, arp_hits, arp_len);
}

// Title: C major, 140 bpm, 32 bars (A B C A'), about 55 s. A bright, singable
// lead over bouncing bass, arpeggio stabs and a light beat; C is a calmer
// minor-key bridge and A' sings A's chords a third higher with a new ending.
const char *const TITLE_LEAD_A = "E5:2 G5 C6:4 B5:2 G5 E5:4 | A5:2 G5 E5 C5 D5:4 E5 |"
                                 "F5:2 A5 C6:4 B5:2 A5 F5:4 | G5:8 r:2 D5 E5 F5 |"
                                 "E5:2 G5 C6:4 D6:2 C6 B5 G5 | A5:4 C6:2 A5 E5:4 G5 |"
                                 "F5:2 E5 F5 A5 G5 F5 D5 B4 | C5:8 r:4 G4:2 B4 |";
const char *const TITLE_LEAD_B = "A5:2 A5 A5 G5 F5:4 C6 | B5:2 B5 B5 A5 G5:4 D6 |"
                                 "G5:2 E5 B4 E5 G5:4 B5 | A5:12 G5:2 A5 |"
                                 "C6:2 A5 F5 A5 C6:4 F6 | D6:2 B5 G5 B5 D6:4 G6 |"
                                 "E6:4 D6 C6 B5 | D6:2 C6 B5 A5 G5:4 F5:2 D5 |";
const char *const TITLE_LEAD_C = "A5:6 B5:2 C6:4 E6 | D6:6 C6:2 B5:8 |"
                                 "A5:6 B5:2 C6:4 F6 | E6:12 r:4 |"
                                 "F6:4 E6:2 D6 A5:4 F5 | G5:4 A5:2 B5 D6:8 |"
                                 "E6:2 D6 B5 G5 C6 B5 A5 E5 | F5:2 A5 D6 C6 B5:4 D6 |";
const char *const TITLE_LEAD_A2 = "G5:2 C6 E6:4 D6:2 C6 G5:4 | C6:2 B5 A5 E5 A5:4 C6 |"
                                  "A5:2 C6 F6:4 E6:2 C6 A5:4 | D6:6 C6:2 B5:4 G5 |"
                                  "E6:2 D6 C6 G5 E6:4 G6 | A6:4 G6:2 E6 C6:4 A5 |"
                                  "A5:2 C6 F6 A5 B5 D6 G6 F6 | E6:4 C6:2 G5 C6:4 r |";

const char *const TITLE_CHORDS_A = "C . Am . F . G . C . Am . F G C .";
const char *const TITLE_CHORDS_B = "F . G . Em . Am . F . G . Am E G7 .";
const char *const TITLE_CHORDS_C = "Am . Em . F . C . Dm . G . Em Am Dm G";
const char *const TITLE_DRUMS = "k:2 h s h k k s h";
const char *const TITLE_DRUMS_C = "k:4 h:2 h s:4 h:2 h";
const char *const TITLE_FILL = "k:2 h s h k:1 s s s s:2 s";

const Section TITLE_SECTIONS[] = {
    {TITLE_LEAD_A, TITLE_CHORDS_A, {0, 12, 0, 12}, TITLE_DRUMS, false},
    {TITLE_LEAD_B, TITLE_CHORDS_B, {0, 12, 7, 12}, TITLE_DRUMS, false},
    {TITLE_LEAD_C, TITLE_CHORDS_C, {0, 7, 12, 7}, TITLE_DRUMS_C, false},
    {TITLE_LEAD_A2, TITLE_CHORDS_A, {0, 12, 0, 12}, TITLE_DRUMS, true},
};

// Stage: A minor, 160 bpm, 32 bars (A B C A'), 48 s. Driving and syncopated,
// with a rolling arpeggio under the lead; C is a half-time break in the
// relative major and A' runs A's chords with a higher, busier lead.
const char *const STAGE_LEAD_A =
    "A4:2 C5 E5:3 D5:1 E5:2 A5:4 G5:2 | F5:3 E5:1 F5:2 A5 G5 F5 E5 C5 |"
    "D5:2 G5 B5:3 A5:1 G5:2 D5:4 B4:2 | E5:6 r:2 E5:2 G5 B5 E6 |"
    "A5:3 G5:1 A5:2 C6 B5 A5 E5:4 | F5:2 A5 C6:3 D6:1 C6:2 A5 F5:4 |"
    "G5:2 B5 D6 B5 G5 D5 G5 B5 | G#5:4 B5 E6 D6:2 B5 |";
const char *const STAGE_LEAD_B = "C6:4 A5:2 C6 F6:4 E6:2 C6 | D6:4 B5:2 D6 G6:4 F6:2 D6 |"
                                 "E6:3 D6:1 C6:2 G5 E5:4 G5 | A5:3 B5:1 C6:2 B5 A5:4 E5 |"
                                 "F5:2 G5 A5 C6 F6:4 E6:2 C6 | G5:2 A5 B5 D6 G6:4 F6:2 D6 |"
                                 "E6:4 B5 G#5 E5 | D6:2 C6 B5 A5 G#5:4 B5 |";
const char *const STAGE_LEAD_C = "G5:4 E5:2 G5 C6:6 B5:2 | D6:4 B5:2 G5 D5:8 |"
                                 "E5:2 A5 C6 E6 D6:4 C6:2 B5 | C6:6 A5:2 F5:8 |"
                                 "F5:2 A5 D6 F6 E6:4 D6:2 A5 | C6:4 B5:2 A5 E5:8 |"
                                 "F5:2 Bb5 D6 F6 D6:4 Bb5 | G#5:4 B5 D6 E6 |";
const char *const STAGE_LEAD_A2 =
    "E5:2 A5 C6:3 B5:1 C6:2 E6:4 D6:2 | C6:3 A5:1 C6:2 F6 E6 C6 A5 F5 |"
    "G5:2 B5 D6:3 C6:1 B5:2 G5:4 D5:2 | B5:6 r:2 B5:2 E6 G6 B6 |"
    "C6:3 B5:1 C6:2 E6 D6 C6 A5:4 | A5:2 C6 F6:3 G6:1 F6:2 C6 A5:4 |"
    "B5:2 D6 G6 D6 B5 G5 B5 D6 | E6:4 G#5 B5 E5 |";
const char *const STAGE_CHORDS_A = "Am . F . G . Em . Am . F . G . E .";
const char *const STAGE_CHORDS_B = "F . G . C . Am . F . G . E . E7 .";
const char *const STAGE_CHORDS_C = "C . G . Am . F . Dm . Am . Bb . E7 .";
const char *const STAGE_BEAT = "k:4 s k:2 k s:4";
const char *const STAGE_BEAT_C = "k:4 h s h";
const char *const STAGE_HATS = "h:2 h o h h h o h";
const char *const STAGE_FILL = "k:2 s s s s:1 s s s s s s s";

const Section STAGE_SECTIONS[] = {
    {STAGE_LEAD_A, STAGE_CHORDS_A, {0, 0, 12, 0}, STAGE_BEAT, false},
    {STAGE_LEAD_B, STAGE_CHORDS_B, {0, 12, 0, 12}, STAGE_BEAT, false},
    {STAGE_LEAD_C, STAGE_CHORDS_C, {0, 12, 7, 12}, STAGE_BEAT_C, false},
    {STAGE_LEAD_A2, STAGE_CHORDS_A, {0, 0, 12, 0}, STAGE_BEAT, true},
};

} // namespace

Audio make_title_music() {
    const double step = 60.0 / 140.0 / 4.0; // a sixteenth
    const int bars = 32;
    const double bar = 16 * step;
    Audio a = make_audio(bars * bar + 2.0);

    Instrument lead;
    lead.duty = 0.25f;
    lead.volume = 0.30f;
    lead.vibrato = 0.22f;
    lead.env = Envelope{0.004f, 0.25f, 0.55f, 0.05f};
    lead.gate = 0.9f;
    lead.pan = -0.15f;

    Instrument lead_low = lead; // doubles the lead an octave down where a section asks
    lead_low.duty = 0.5f;
    lead_low.volume = 0.13f;
    lead_low.pan = 0.35f;
    lead_low.vibrato = 0.0f;

    Instrument bass;
    bass.wave = Wave::Triangle;
    bass.volume = 0.55f;
    bass.env = Envelope{0.002f, 0.08f, 0.8f, 0.03f};
    bass.gate = 0.8f;

    Instrument arp;
    arp.duty = 0.125f;
    arp.volume = 0.11f;
    arp.env = Envelope{0.002f, 0.12f, 0.3f, 0.04f};
    arp.gate = 0.8f;
    arp.pan = 0.4f;

    Instrument drums;
    drums.wave = Wave::Drums;
    drums.volume = 0.45f;

    for (size_t n = 0; n < std::size(TITLE_SECTIONS); ++n) {
        const Section &sec = TITLE_SECTIONS[n];
        double t = n * 8 * bar;
        add_section(a, sec, t, step, Band{lead, lead_low, bass, arp}, {2, 6}, 2);
        for (int b = 0; b < 8; ++b)
            add_bars(a, drums, b == 7 ? TITLE_FILL : sec.beat, t + b * bar, step, 1);
    }
    master_loop(a, to_frames(bars * bar), 3 * step);
    return a;
}

Audio make_stage_music() {
    const double step = 60.0 / 160.0 / 4.0; // a sixteenth
    const int bars = 32;
    const double bar = 16 * step;
    Audio a = make_audio(bars * bar + 2.0);

    Instrument lead;
    lead.duty = 0.5f;
    lead.duty_sweep = -0.4f; // each note thins out as it sounds
    lead.volume = 0.26f;
    lead.vibrato = 0.18f;
    lead.vibrato_rate = 6.5f;
    lead.env = Envelope{0.003f, 0.18f, 0.6f, 0.04f};
    lead.gate = 0.85f;
    lead.pan = 0.15f;

    Instrument lead_low = lead; // doubles the lead an octave down where a section asks
    lead_low.duty = 0.25f;
    lead_low.duty_sweep = 0.0f;
    lead_low.volume = 0.12f;
    lead_low.pan = -0.4f;
    lead_low.vibrato = 0.0f;

    Instrument bass;
    bass.wave = Wave::Triangle;
    bass.volume = 0.6f;
    bass.env = Envelope{0.002f, 0.06f, 0.75f, 0.02f};
    bass.gate = 0.7f;

    Instrument arp;
    arp.duty = 0.25f;
    arp.volume = 0.09f;
    arp.env = Envelope{0.003f, 0.3f, 0.5f, 0.05f};
    arp.gate = 0.95f;
    arp.arp_rate = 1.0f / static_cast<float>(step); // a new chord note every sixteenth
    arp.pan = -0.45f;

    Instrument drums;
    drums.wave = Wave::Drums;
    drums.volume = 0.5f;
    Instrument hats = drums;
    hats.volume = 0.32f;
    hats.pan = 0.3f;

    for (size_t n = 0; n < std::size(STAGE_SECTIONS); ++n) {
        const Section &sec = STAGE_SECTIONS[n];
        double t = n * 8 * bar;
        add_section(a, sec, t, step, Band{lead, lead_low, bass, arp}, {0}, 8);
        for (int b = 0; b < 8; ++b) {
            add_bars(a, drums, b == 7 ? STAGE_FILL : sec.beat, t + b * bar, step, 1);
            if (b != 7)
                add_bars(a, hats, STAGE_HATS, t + b * bar, step, 1);
        }
    }
    master_loop(a, to_frames(bars * bar), 3 * step);
    return a;
}

// Rising fanfare in C: a quick run up to a held high G over the tonic chord,
// a snare roll into a crash.
Audio make_clear_jingle() {
    const double step = 0.085;
    Audio a = make_audio(32 * step + 1.5);
    Instrument lead;
    lead.duty = 0.25f;
    lead.volume = 0.3f;
    lead.vibrato = 0.25f;
    lead.vibrato_delay = 0.12f;
    lead.env = Envelope{0.003f, 0.3f, 0.6f, 0.25f};
    lead.gate = 0.92f;
    Instrument second = lead;
    second.duty = 0.5f;
    second.volume = 0.15f;
    second.pan = 0.35f;
    second.vibrato = 0.0f;
    Instrument bass;
    bass.wave = Wave::Triangle;
    bass.volume = 0.55f;
    bass.env = Envelope{0.002f, 0.1f, 0.8f, 0.2f};
    Instrument arp;
    arp.duty = 0.125f;
    arp.volume = 0.1f;
    arp.env = Envelope{0.003f, 0.4f, 0.5f, 0.3f};
    arp.pan = -0.35f;
    Instrument drums;
    drums.wave = Wave::Drums;
    drums.volume = 0.3f;

    add_bars(a, lead, "C5:2 E5 G5 C6 r:1 A5 B5:2 C6 D6 | E6:3 D6:1 E6:2 G6:10", 0.0, step, 2);
    add_bars(a, second, "G4:2 C5 E5 G5 r:1 F5 G5:2 A5 B5 | C6:3 B5:1 C6:2 E6:10", 0.0, step, 2);
    add_bars(a, bass, "C3:4 C3 G2 G3 | C3:16", 0.0, step, 2);
    Harmony h = parse_harmony("C G C C");
    add_arps(a, arp, h, 0.0, step, 4, {0, 4}, 4);
    add_bars(a, drums, "s:1 s s s s s s s k:4 s:2 s | k:2 o:14", 0.0, step, 2);
    master_jingle(a, 0.1);
    return a;
}

// Falling cadence in A minor: a slow chromatic descent settling on a low A.
Audio make_lost_jingle() {
    const double step = 0.105;
    Audio a = make_audio(32 * step + 1.5);
    Instrument lead;
    lead.duty = 0.5f;
    lead.volume = 0.3f;
    lead.vibrato = 0.3f;
    lead.vibrato_rate = 5.0f;
    lead.env = Envelope{0.005f, 0.35f, 0.55f, 0.3f};
    lead.gate = 0.95f;
    Instrument second = lead;
    second.wave = Wave::Triangle;
    second.volume = 0.35f;
    second.pan = 0.3f;
    second.vibrato = 0.0f;
    Instrument bass;
    bass.wave = Wave::Triangle;
    bass.volume = 0.6f;
    bass.env = Envelope{0.003f, 0.2f, 0.7f, 0.35f};
    Instrument drums;
    drums.wave = Wave::Drums;
    drums.volume = 0.4f;

    add_bars(a, lead, "E5:3 D#5:1 D5:4 C#5:4 C5:4 | B4:4 G#4:4 A4:8", 0.0, step, 2);
    add_bars(a, second, "C5:4 B4:4 A4:4 A4:4 | F4:4 E4:4 C4:8", 0.0, step, 2, 0);
    add_bars(a, bass, "A2:8 F2:8 | E2:8 A1:8", 0.0, step, 2);
    add_bars(a, drums, "k:8 t:4 t | t:8 k:8", 0.0, step, 2);
    master_jingle(a, 0.14);
    return a;
}
