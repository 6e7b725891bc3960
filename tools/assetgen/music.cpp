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
// (a figure of eighths on each chord's root, or a line of its own), drums,
// and how loud the whole section plays. Sections differ in their beat as
// well as their tune, so a player hears where in the loop the music is.
struct Section {
    const char *lead;
    const char *chords;
    std::vector<int> bass; // eighths above each half bar's root
    const char *bass_line; // or, when not null, this line (8 bars)
    const char *beat;      // one bar of drums, null for none
    const char *hats;      // one bar of hats over it, null for none
    const char *fill;      // the section's last bar of drums
    bool doubled;          // the lead doubled an octave down
    bool arps;             // chord stabs
    float level;           // 1 the full band; a breakdown plays softer
};

// The voices of a loop.
struct Band {
    Instrument lead, lead_low, bass, arp, drums, hats;
};

// The band at a section's level.
Band at_level(Band band, float level) {
    for (Instrument *ins :
         {&band.lead, &band.lead_low, &band.bass, &band.arp, &band.drums, &band.hats})
        ins->volume *= level;
    return band;
}

// A section from t: the lead (doubled an octave down where the section
// asks), the bass, arpeggio stabs on the given steps of each half bar, the
// beat with its hats, and the fill in the last bar.
void add_section(Audio &a, const Section &sec, double t, double step, const Band &full,
                 const std::vector<int> &arp_hits, int arp_len) {
    const Band band = at_level(full, sec.level);
    const double bar = 16 * step;
    add_bars(a, band.lead, sec.lead, t, step, 8);
    if (sec.doubled)
        add_bars(a, band.lead_low, sec.lead, t, step, 8, -12);
    Harmony h = parse_harmony(sec.chords);
    if (sec.bass_line)
        add_bars(a, band.bass, sec.bass_line, t, step, 8);
    else
        add_bass(a, band.bass, h, t, step, 2, sec.bass);
    if (sec.arps)
        add_arps(a, band.arp, h, t, step, 4, arp_hits, arp_len);
    for (int b = 0; b < 8; ++b) {
        const char *drums = b == 7 ? sec.fill : sec.beat;
        if (drums)
            add_bars(a, band.drums, drums, t + b * bar, step, 1);
        if (sec.hats && b != 7)
            add_bars(a, band.hats, sec.hats, t + b * bar, step, 1);
    }
}

// Loop mastering with the low end a small speaker cannot play taken out
// first, so the level goes to what it can, and the sharpest drum peaks
// shaved, so the loud sections reach the common level without the final
// limiter pulling them down again.
void master_music(Audio &a, size_t loop_frames, double echo_delay) {
    high_pass(a, 80.0f, false);
    normalise(a, 0.0f);
    limit_peaks(a, -4.0f, false);
    master_loop(a, loop_frames, echo_delay);
}

// Title: C major, 140 bpm, 32 bars (A B C A'), about 55 s. A bright, singable
// lead over bouncing bass, arpeggio stabs and a light beat; B pushes on with
// a syncopated kick; C is a quiet minor-key bridge over a bare pulse that
// builds back up in its last bar; A' sings A's chords a third higher, doubled.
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
const char *const TITLE_DRUMS_A = "k:2 h s h k k s h";
const char *const TITLE_DRUMS_B = "k:4 h:2 k s:4 h:2 h";
const char *const TITLE_DRUMS_C = "r:8 h:4 h";
const char *const TITLE_DRUMS_A2 = "k:2 k s h k h s s";
const char *const TITLE_FILL = "k:2 h s h k:1 s s s s:2 s";
const char *const TITLE_FILL_C = "r:8 s:2 s s s";

const Section TITLE_SECTIONS[] = {
    {TITLE_LEAD_A,
     TITLE_CHORDS_A,
     {0, 12, 0, 12},
     nullptr,
     TITLE_DRUMS_A,
     nullptr,
     TITLE_FILL,
     false,
     true,
     1.0f},
    {TITLE_LEAD_B,
     TITLE_CHORDS_B,
     {0, 12, 7, 12},
     nullptr,
     TITLE_DRUMS_B,
     nullptr,
     TITLE_FILL,
     false,
     true,
     0.9f},
    {TITLE_LEAD_C,
     TITLE_CHORDS_C,
     {0},
     nullptr,
     TITLE_DRUMS_C,
     nullptr,
     TITLE_FILL_C,
     false,
     true,
     0.6f},
    {TITLE_LEAD_A2,
     TITLE_CHORDS_A,
     {0, 12, 0, 12},
     nullptr,
     TITLE_DRUMS_A2,
     nullptr,
     TITLE_FILL,
     true,
     true,
     1.0f},
};

// Stage: A minor, 160 bpm, 40 bars, 60 s. The strongest part comes first,
// since the music starts over after every lost ball: A, the hook, with the
// lead doubled over the driving beat. B climbs over a four-to-the-floor kick
// and running hats; C breaks down to a soft lead over long bass notes and
// builds back with a snare roll; D turns to the subdominant over a half-time
// beat; A' runs A's chords with a higher, busier lead and straight sixteenths.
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
    "B5:2 D6 G6 D6 B5 G5 B5 D6 | E6:4 G#5 B5 E5:2 r |";
const char *const STAGE_CHORDS_A = "Am . F . G . Em . Am . F . G . E .";
const char *const STAGE_CHORDS_B = "F . G . C . Am . F . G . E . E7 .";
const char *const STAGE_CHORDS_C = "C . G . Am . F . Dm . Am . Bb . E7 .";
const char *const STAGE_LEAD_D = "D5:2 F5 A5 D6 C6:4 A5:2 F5 | A5:3 G5:1 F5:2 A5 C6:8 |"
                                 "G5:2 C6 E6 C6 G5:4 E5 | D5:2 G5 B5 D6 B5:8 |"
                                 "F5:2 A5 D6 F6 E6:3 D6:1 C6:2 A5 | C6:2 A5 F5 A5 C6:4 F6 |"
                                 "E6:4 D6:2 B5 G#5:4 E5 | D5:2 E5 G#5 B5 D6:4 E6 |";
const char *const STAGE_CHORDS_D = "Dm . F . C . G . Dm . F . E . E7 .";
const char *const STAGE_BASS_C = "C3:16 | G2:16 | A2:16 | F2:16 | D3:16 | A2:16 | Bb2:16 | E2:16";
const char *const STAGE_BEAT_A = "k:4 s k:2 k s:4";
const char *const STAGE_HATS_A = "h:2 h o h h h o h";
const char *const STAGE_BEAT_B = "k:4 s k:4 s";
const char *const STAGE_HATS_B = "h:1 h o:2 h:1 h o:2 h:1 h o:2 h:1 h o:2";
const char *const STAGE_HATS_C = "o:16";
const char *const STAGE_BEAT_D = "k:6 k:2 s:8";
const char *const STAGE_HATS_D = "o:4 h:2 h o:4 h:2 h";
const char *const STAGE_BEAT_A2 = "k:2 k s:4 k:2 k s:2 k";
const char *const STAGE_HATS_A2 = "h:1 h h h h h h h h h h h h h h h";
const char *const STAGE_FILL = "k:2 s s s s:1 s s s s s s s";
const char *const STAGE_FILL_B = "s:2 s s s k:1 s k s s s s s";
const char *const STAGE_FILL_C = "r:8 s:1 s s s s s s s";
// The loop's last bar leaves its last eighth to the echoes, so it starts
// over from a quiet moment.
const char *const STAGE_FILL_END = "k:2 s s s s:1 s s s s s r:2";

const Section STAGE_SECTIONS[] = {
    {STAGE_LEAD_A,
     STAGE_CHORDS_A,
     {0, 0, 12, 0},
     nullptr,
     STAGE_BEAT_A,
     STAGE_HATS_A,
     STAGE_FILL,
     true,
     true,
     1.0f},
    {STAGE_LEAD_B,
     STAGE_CHORDS_B,
     {0, 12, 0, 12},
     nullptr,
     STAGE_BEAT_B,
     STAGE_HATS_B,
     STAGE_FILL_B,
     false,
     true,
     0.88f},
    {STAGE_LEAD_C,
     STAGE_CHORDS_C,
     {},
     STAGE_BASS_C,
     nullptr,
     STAGE_HATS_C,
     STAGE_FILL_C,
     false,
     false,
     0.62f},
    {STAGE_LEAD_D,
     STAGE_CHORDS_D,
     {0, 7, 12, 7},
     nullptr,
     STAGE_BEAT_D,
     STAGE_HATS_D,
     STAGE_FILL,
     true,
     true,
     0.85f},
    {STAGE_LEAD_A2,
     STAGE_CHORDS_A,
     {0, 0, 12, 0},
     nullptr,
     STAGE_BEAT_A2,
     STAGE_HATS_A2,
     STAGE_FILL,
     true,
     true,
     0.9f},
};

} // namespace

Audio make_title_music() {
    const double step = 60.0 / 140.0 / 4.0; // a sixteenth
    const int bars = 8 * static_cast<int>(std::size(TITLE_SECTIONS));
    const double bar = 16 * step;
    Audio a = make_audio(bars * bar + 2.0);

    Band band;
    band.lead.duty = 0.25f;
    band.lead.volume = 0.38f;
    band.lead.vibrato = 0.22f;
    band.lead.env = Envelope{0.004f, 0.25f, 0.55f, 0.05f};
    band.lead.gate = 0.9f;
    band.lead.pan = -0.15f;

    band.lead_low = band.lead; // doubles the lead an octave down where a section asks
    band.lead_low.duty = 0.5f;
    band.lead_low.volume = 0.14f;
    band.lead_low.pan = 0.35f;
    band.lead_low.vibrato = 0.0f;

    band.bass.wave = Wave::Triangle;
    band.bass.volume = 0.37f;
    band.bass.env = Envelope{0.002f, 0.08f, 0.8f, 0.03f};
    band.bass.gate = 0.8f;

    band.arp.duty = 0.125f;
    band.arp.volume = 0.14f;
    band.arp.env = Envelope{0.002f, 0.12f, 0.3f, 0.04f};
    band.arp.gate = 0.8f;
    band.arp.pan = 0.4f;

    band.drums.wave = Wave::Drums;
    band.drums.volume = 0.45f;
    band.hats = band.drums;

    for (size_t n = 0; n < std::size(TITLE_SECTIONS); ++n)
        add_section(a, TITLE_SECTIONS[n], n * 8 * bar, step, band, {2, 6}, 2);
    master_music(a, to_frames(bars * bar), 3 * step);
    return a;
}

Audio make_stage_music() {
    const double step = 60.0 / 160.0 / 4.0; // a sixteenth
    const int bars = 8 * static_cast<int>(std::size(STAGE_SECTIONS));
    const double bar = 16 * step;
    Audio a = make_audio(bars * bar + 2.0);

    Band band;
    band.lead.duty = 0.5f;
    band.lead.duty_sweep = -0.4f; // each note thins out as it sounds
    band.lead.volume = 0.36f;
    band.lead.vibrato = 0.18f;
    band.lead.vibrato_rate = 6.5f;
    band.lead.env = Envelope{0.003f, 0.18f, 0.6f, 0.04f};
    band.lead.gate = 0.85f;
    band.lead.pan = 0.15f;

    band.lead_low = band.lead; // doubles the lead an octave down where a section asks
    band.lead_low.duty = 0.25f;
    band.lead_low.duty_sweep = 0.0f;
    band.lead_low.volume = 0.13f;
    band.lead_low.pan = -0.4f;
    band.lead_low.vibrato = 0.0f;

    band.bass.wave = Wave::Triangle;
    band.bass.volume = 0.40f;
    band.bass.env = Envelope{0.002f, 0.06f, 0.75f, 0.02f};
    band.bass.gate = 0.7f;

    band.arp.duty = 0.25f;
    band.arp.volume = 0.12f;
    band.arp.env = Envelope{0.003f, 0.3f, 0.5f, 0.05f};
    band.arp.gate = 0.95f;
    band.arp.arp_rate = 1.0f / static_cast<float>(step); // a new chord note every sixteenth
    band.arp.pan = -0.45f;

    band.drums.wave = Wave::Drums;
    band.drums.volume = 0.5f;
    band.hats = band.drums;
    band.hats.volume = 0.32f;
    band.hats.pan = 0.3f;

    for (size_t n = 0; n < std::size(STAGE_SECTIONS); ++n)
        add_section(a, STAGE_SECTIONS[n], n * 8 * bar, step, band, {0}, 8);
    master_music(a, to_frames(bars * bar), 3 * step);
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
