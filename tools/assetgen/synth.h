// A small chiptune synthesiser for the game's music and effects: square,
// triangle and noise voices with envelopes, drums, a tracker-like text note
// notation, echo, compression, normalisation and loop folding.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

constexpr int SAMPLE_RATE = 22050; // the game's mixer rate, so nothing is resampled

// Stereo samples in [-1, 1]; l and r always have the same length.
struct Audio {
    std::vector<float> l, r;
};

Audio make_audio(double seconds);
size_t frames(const Audio &a);
size_t to_frames(double seconds);

enum class Wave { Square, Triangle, Noise, Drums };

struct Envelope {
    float attack = 0.004f; // s, from 0 to full
    float decay = 0.12f;   // s, from full to sustain
    float sustain = 0.6f;  // level while held
    float release = 0.06f; // s, from the level at note-off to 0
};

struct Instrument {
    Wave wave = Wave::Square;
    float duty = 0.5f; // square: high fraction of a period
    Envelope env;
    float volume = 0.25f;
    float pan = 0.0f;            // -1 left, 0 centre, 1 right
    float gate = 0.85f;          // fraction of a note's length held before release
    float vibrato = 0.0f;        // semitones
    float vibrato_rate = 5.5f;   // Hz
    float vibrato_delay = 0.18f; // s into a note before vibrato starts
    float duty_sweep = 0.0f;     // duty change per second (a slowly moving timbre)
    std::vector<int> arp;        // semitone offsets cycled quickly (a chord on one voice)
    float arp_rate = 45.0f;      // arp steps per second
};

// Frequency of a note name such as "A4", "C#5" or "Eb3"; 0 for a bad name.
float note_freq(const std::string &name);
float semitones(float freq, float st); // freq moved by st semitones

// One note from start for held seconds (plus the release), gliding from freq to
// freq_end if that is not 0.
void add_note(Audio &out, const Instrument &ins, double start, double held, float freq,
              float freq_end = 0.0f);

// Drum hits: 'k' kick, 's' snare, 'h' closed hat, 'o' open hat, 't' low tom.
void add_drum(Audio &out, char kind, double start, float volume, float pan);

// Note text, one token per event, separated by spaces; '|' is a bar line and
// is ignored. A token is a note ("C5", "F#4", "Bb3"), a rest "r", a tie "-"
// (the previous note goes on), or for Wave::Drums one of the drum letters.
// ":n" after a token sets its length in steps, and that length sticks for
// the following tokens. Returns the number of steps used.
int add_sequence(Audio &out, const Instrument &ins, const std::string &notes, double start,
                 double step, int transpose = 0);

// Ping-pong echo with feedback; circular wraps around the end (music loops).
void add_echo(Audio &a, double delay, float feedback, bool circular);

// Adds everything from loop_frames on back onto the start and cuts there, so
// tails ring on into the next time round the loop.
void fold_loop(Audio &a, size_t loop_frames);

// Smooth gain riding for music: level above threshold (linear) is reduced by
// ratio. circular treats the audio as a loop (for the music files).
void compress(Audio &a, float threshold, float ratio, bool circular);

// Scales so the highest peak is at the given level in dBFS.
void normalise(Audio &a, float peak_dbfs);

// Takes out any offset and rumble below about 20 Hz, which would only cost
// headroom and thump where notes start and stop. circular for loops.
void remove_dc(Audio &a, bool circular);

// Two-pole low-pass at hz: softens hiss. circular for loops.
void low_pass(Audio &a, float hz, bool circular);

// Two-pole high-pass at hz: takes out the low end a small speaker cannot
// play, which would only cost level there. circular for loops.
void high_pass(Audio &a, float hz, bool circular);

// Look-ahead peak limiter: rides the gain down smoothly (3 ms ahead of each
// peak, 80 ms back up) so no sample exceeds ceiling_dbfs.
void limit_peaks(Audio &a, float ceiling_dbfs, bool circular);

// Final level of every file: no offset, nothing hissing right under half the
// sample rate, the common loudness, peaks under the ceiling. A loop then
// starts at its quietest point near the downbeat, so the first sample is close
// to silence in both channels; a one-shot fades in and out over fade_ms.
void master(Audio &a, bool loop, float fade_ms);

// Cuts trailing near-silence: everything after the last sample above
// level (relative to the peak), keeping 10 ms.
void trim_tail(Audio &a, float level);

// Fades in and out over ms milliseconds, so the file starts and ends silent.
void fade_ends(Audio &a, float ms);

void mix_into(Audio &dst, const Audio &src, double start, float gain);
