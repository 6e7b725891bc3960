// Sound effects, each under a second: the boot bell, the menu confirm blip,
// the chime before a stage, the shutter whoosh of the stage intro and the
// falling tone of a lost ball.
#include "assets.h"

namespace {

// Cut to length and mastered, with a few ms of fade at both ends.
Audio finish(Audio a, double seconds) {
    a.l.resize(to_frames(seconds), 0.0f);
    a.r.resize(to_frames(seconds), 0.0f);
    master(a, false, 5.0f);
    return a;
}

Instrument ringing(Wave wave, float volume, float decay, float pan) {
    Instrument ins;
    ins.wave = wave;
    ins.volume = volume;
    ins.env = Envelope{0.002f, decay, 0.0f, 0.05f};
    ins.pan = pan;
    return ins;
}

} // namespace

// A struck bell: inharmonic partials, the high ones dying first, slightly
// detuned left and right so it shimmers.
Audio make_bell() {
    Audio a = make_audio(1.0);
    const float f = note_freq("A5");
    struct Partial {
        float ratio, volume, decay;
    };
    const Partial partials[] = {
        {0.5f, 0.20f, 0.9f},  {1.0f, 0.45f, 0.85f}, {2.0f, 0.22f, 0.55f},
        {2.76f, 0.16f, 0.4f}, {5.4f, 0.08f, 0.2f},  {8.9f, 0.04f, 0.1f},
    };
    for (const Partial &p : partials) {
        add_note(a, ringing(Wave::Triangle, p.volume, p.decay, -0.5f), 0.0, 0.9, f * p.ratio);
        add_note(a, ringing(Wave::Triangle, p.volume, p.decay, 0.5f), 0.0, 0.9,
                 semitones(f * p.ratio, 0.06f));
    }
    add_note(a, ringing(Wave::Square, 0.06f, 0.03f, 0.0f), 0.0, 0.03, f * 4.0f); // the strike
    add_echo(a, 0.11, 0.25f, false);
    return finish(a, 0.95);
}

// Two quick rising square notes.
Audio make_confirm() {
    Audio a = make_audio(0.5);
    Instrument ins;
    ins.duty = 0.25f;
    ins.volume = 0.4f;
    ins.env = Envelope{0.002f, 0.08f, 0.5f, 0.03f};
    add_note(a, ins, 0.0, 0.05, note_freq("E6"));
    add_note(a, ins, 0.055, 0.09, note_freq("B6"));
    add_echo(a, 0.07, 0.3f, false);
    return finish(a, 0.45);
}

// A bright rising arpeggio that rings on.
Audio make_chime() {
    Audio a = make_audio(1.0);
    const char *notes[] = {"C6", "E6", "G6", "C7", "E7"};
    for (int i = 0; i < 5; ++i) {
        float pan = -0.5f + 0.25f * i;
        add_note(a, ringing(Wave::Triangle, 0.4f, 0.6f, pan), 0.055 * i, 0.7, note_freq(notes[i]));
        Instrument sq = ringing(Wave::Square, 0.08f, 0.25f, -pan);
        sq.duty = 0.125f;
        add_note(a, sq, 0.055 * i, 0.3, note_freq(notes[i]));
    }
    add_echo(a, 0.09, 0.3f, false);
    return finish(a, 0.95);
}

// Air rushing past: noise whose pitch sweeps up and back down, swelling in
// and out, with a soft clack as the shutter stops.
Audio make_shutter() {
    Audio a = make_audio(1.0);
    Instrument air;
    air.wave = Wave::Noise;
    air.volume = 0.35f;
    air.env = Envelope{0.22f, 0.3f, 0.4f, 0.2f};
    air.pan = -0.3f;
    add_note(a, air, 0.0, 0.32, 120.0f, 1400.0f);
    air.pan = 0.3f;
    add_note(a, air, 0.01, 0.32, 130.0f, 1250.0f);
    Instrument down = air;
    down.pan = 0.0f;
    down.env = Envelope{0.05f, 0.2f, 0.5f, 0.15f};
    add_note(a, down, 0.3, 0.3, 1400.0f, 300.0f);
    add_drum(a, 't', 0.6, 0.5f, 0.0f);
    add_drum(a, 'h', 0.6, 0.3f, 0.0f);
    low_pass(a, 3000.0f, false); // air, not hiss
    add_echo(a, 0.06, 0.2f, false);
    return finish(a, 0.95);
}

// A sad falling tone with a wobble, doubled an octave down.
Audio make_ball_lost() {
    Audio a = make_audio(1.0);
    Instrument tone;
    tone.duty = 0.5f;
    tone.volume = 0.35f;
    tone.vibrato = 0.6f;
    tone.vibrato_rate = 9.0f;
    tone.vibrato_delay = 0.0f;
    tone.env = Envelope{0.005f, 0.5f, 0.6f, 0.15f};
    add_note(a, tone, 0.0, 0.65, note_freq("A5"), note_freq("A3"));
    Instrument low = tone;
    low.wave = Wave::Triangle;
    low.volume = 0.5f;
    add_note(a, low, 0.0, 0.65, note_freq("A4"), note_freq("A2"));
    add_echo(a, 0.08, 0.2f, false);
    return finish(a, 0.9);
}
