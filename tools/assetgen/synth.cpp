// Synthesiser voices, the note notation and the mastering steps.
#include "synth.h"
#include "loudness.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

constexpr double PI = 3.14159265358979323846;

// Band-limited step correction, keeps high square notes from aliasing.
double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// 15-bit noise register as in the old sound chips; clocked at clock_hz.
struct Noise {
    uint32_t reg = 0x4A3Bu;
    double phase = 0;
    float out = 1.0f;
};

float noise_step(Noise &n, double clock_hz) {
    n.phase += clock_hz / SAMPLE_RATE;
    while (n.phase >= 1.0) {
        n.phase -= 1.0;
        uint32_t bit = (n.reg ^ (n.reg >> 1)) & 1u;
        n.reg = (n.reg >> 1) | (bit << 14);
        n.out = (n.reg & 1u) ? 1.0f : -1.0f;
    }
    return n.out;
}

float envelope(const Envelope &e, double t, double held) {
    auto ads = [&e](double u) -> double {
        if (u < e.attack)
            return u / e.attack;
        return e.sustain + (1.0 - e.sustain) * std::exp(-3.0 * (u - e.attack) / e.decay);
    };
    if (t < held)
        return static_cast<float>(ads(t));
    double at_off = ads(held);
    double r = (t - held) / e.release;
    return r >= 1.0 ? 0.0f : static_cast<float>(at_off * (1.0 - r));
}

void pan_gains(float pan, float &gl, float &gr) {
    gl = std::min(1.0f, 1.0f - pan);
    gr = std::min(1.0f, 1.0f + pan);
}

void ensure_frames(Audio &a, size_t n) {
    if (a.l.size() < n) {
        a.l.resize(n, 0.0f);
        a.r.resize(n, 0.0f);
    }
}

} // namespace

Audio make_audio(double seconds) {
    Audio a;
    a.l.assign(to_frames(seconds), 0.0f);
    a.r.assign(a.l.size(), 0.0f);
    return a;
}

size_t frames(const Audio &a) {
    return a.l.size();
}

size_t to_frames(double seconds) {
    return static_cast<size_t>(std::llround(std::max(0.0, seconds) * SAMPLE_RATE));
}

float note_freq(const std::string &name) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2)
        return 0.0f;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G')
        return 0.0f;
    int semi = base[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semi;
        ++i;
    } else if (name[i] == 'b') {
        --semi;
        ++i;
    }
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
        return 0.0f;
    int octave = name[i] - '0';
    int midi = (octave + 1) * 12 + semi;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

float semitones(float freq, float st) {
    return static_cast<float>(freq * std::pow(2.0, st / 12.0));
}

void add_note(Audio &out, const Instrument &ins, double start, double held, float freq,
              float freq_end) {
    double length = held + ins.env.release;
    size_t first = to_frames(start), count = to_frames(length);
    ensure_frames(out, first + count);
    float gl, gr;
    pan_gains(ins.pan, gl, gr);
    double phase = 0.0;
    Noise noise;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double f = freq;
        if (freq_end > 0.0f)
            f = freq * std::pow(freq_end / freq, std::min(1.0, t / std::max(held, 1e-3)));
        if (ins.vibrato > 0.0f && t > ins.vibrato_delay) {
            double depth = ins.vibrato * std::min(1.0, (t - ins.vibrato_delay) / 0.15);
            f *= std::pow(2.0, depth * std::sin(2 * PI * ins.vibrato_rate * t) / 12.0);
        }
        if (!ins.arp.empty()) {
            size_t k = static_cast<size_t>(t * ins.arp_rate) % ins.arp.size();
            f *= std::pow(2.0, ins.arp[k] / 12.0);
        }
        double dt = f / SAMPLE_RATE;
        double v = 0.0;
        switch (ins.wave) {
        case Wave::Square: {
            double duty = std::clamp(ins.duty + ins.duty_sweep * t, 0.08, 0.92);
            // Centred on zero: a narrow pulse swings between -2 * duty and
            // 2 - 2 * duty, so it carries no offset that thumps at note ends.
            v = (phase < duty ? 1.0 : -1.0) + 1.0 - 2.0 * duty;
            v += poly_blep(phase, dt);
            v -= poly_blep(std::fmod(phase + 1.0 - duty, 1.0), dt);
            v *= 0.8; // squares are loud next to triangles
            break;
        }
        case Wave::Triangle:
            v = 4.0 * std::fabs(std::fmod(phase + 0.25, 1.0) - 0.5) - 1.0;
            break;
        case Wave::Noise:
            v = noise_step(noise, f * 16.0);
            break;
        case Wave::Drums:
            break;
        }
        phase += dt;
        phase -= std::floor(phase);
        float s = static_cast<float>(v) * envelope(ins.env, t, held) * ins.volume;
        out.l[first + i] += s * gl;
        out.r[first + i] += s * gr;
    }
}

void add_drum(Audio &out, char kind, double start, float volume, float pan) {
    double length = kind == 'o' ? 0.28 : kind == 'h' ? 0.07 : 0.3;
    size_t first = to_frames(start), count = to_frames(length);
    ensure_frames(out, first + count);
    float gl, gr;
    pan_gains(pan, gl, gr);
    Noise noise;
    double phase = 0.0;
    float prev = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double v = 0.0;
        double fade = std::min(1.0, (length - t) / 0.01); // no click at the cut
        switch (kind) {
        case 'k': {
            double f = 42.0 + 120.0 * std::exp(-t / 0.03);
            phase += f / SAMPLE_RATE;
            v = std::sin(2 * PI * phase) * std::exp(-t / 0.11) * 1.2;
            if (t < 0.004)
                v += 0.5 * noise_step(noise, 20000.0) * (1.0 - t / 0.004);
            break;
        }
        case 't': {
            double f = 90.0 + 70.0 * std::exp(-t / 0.05);
            phase += f / SAMPLE_RATE;
            v = (4.0 * std::fabs(std::fmod(phase + 0.25, 1.0) - 0.5) - 1.0) * std::exp(-t / 0.12);
            break;
        }
        case 's': {
            double f = 150.0 + 80.0 * std::exp(-t / 0.02);
            phase += f / SAMPLE_RATE;
            double tone = (4.0 * std::fabs(std::fmod(phase + 0.25, 1.0) - 0.5) - 1.0);
            v = 0.75 * noise_step(noise, 12000.0) * std::exp(-t / 0.07) +
                0.55 * tone * std::exp(-t / 0.035);
            break;
        }
        case 'h':
        case 'o': {
            float n = noise_step(noise, 22050.0);
            v = 0.5 * (n - prev) * std::exp(-t / (kind == 'h' ? 0.014 : 0.07));
            prev = n;
            break;
        }
        default:
            std::fprintf(stderr, "unknown drum '%c'\n", kind);
            std::exit(1);
        }
        float s = static_cast<float>(v * fade) * volume;
        out.l[first + i] += s * gl;
        out.r[first + i] += s * gr;
    }
}

int add_sequence(Audio &out, const Instrument &ins, const std::string &notes, double start,
                 double step, int transpose) {
    struct Event {
        std::string what;
        int at = 0, len = 0;
    };
    std::vector<Event> events;
    std::string text = notes;
    for (char &c : text)
        if (c == '|')
            c = ' '; // bar lines are only for the reader
    std::istringstream in(text);
    std::string tok;
    int pos = 0, len = 1;
    bool last_is_note = false;
    while (in >> tok) {
        size_t colon = tok.find(':');
        if (colon != std::string::npos) {
            len = std::atoi(tok.c_str() + colon + 1);
            tok.resize(colon);
            if (len <= 0) {
                std::fprintf(stderr, "bad note length in '%s'\n", notes.c_str());
                std::exit(1);
            }
        }
        if (tok == "-") {
            if (last_is_note)
                events.back().len += len;
        } else if (tok == "r") {
            last_is_note = false;
        } else {
            events.push_back(Event{tok, pos, len});
            last_is_note = true;
        }
        pos += len;
    }
    for (const Event &e : events) {
        double t = start + e.at * step;
        if (ins.wave == Wave::Drums) {
            for (char c : e.what)
                add_drum(out, c, t, ins.volume, ins.pan);
            continue;
        }
        float f = note_freq(e.what);
        if (f <= 0.0f) {
            std::fprintf(stderr, "bad note '%s'\n", e.what.c_str());
            std::exit(1);
        }
        add_note(out, ins, t, e.len * step * ins.gate, semitones(f, static_cast<float>(transpose)));
    }
    return pos;
}

void add_echo(Audio &a, double delay, float feedback, bool circular) {
    size_t n = frames(a), d = std::max<size_t>(1, to_frames(delay));
    Audio x = a;
    int passes = circular ? 3 : 1;
    for (int p = 0; p < passes; ++p)
        for (size_t i = 0; i < n; ++i) {
            if (!circular && i < d)
                continue;
            size_t j = (i + n - d % n) % n;
            a.l[i] = x.l[i] + feedback * a.r[j];
            a.r[i] = x.r[i] + feedback * a.l[j];
        }
}

void fold_loop(Audio &a, size_t loop_frames) {
    for (size_t i = loop_frames; i < frames(a); ++i) {
        a.l[i % loop_frames] += a.l[i];
        a.r[i % loop_frames] += a.r[i];
    }
    a.l.resize(loop_frames);
    a.r.resize(loop_frames);
}

void compress(Audio &a, float threshold, float ratio, bool circular) {
    size_t n = frames(a);
    const double att = std::exp(-1.0 / (0.004 * SAMPLE_RATE));
    const double rel = std::exp(-1.0 / (0.15 * SAMPLE_RATE));
    double env = 0.0;
    std::vector<float> gain(n, 1.0f);
    for (int p = 0; p < (circular ? 2 : 1); ++p)
        for (size_t i = 0; i < n; ++i) {
            double in = std::max(std::fabs(a.l[i]), std::fabs(a.r[i]));
            double c = in > env ? att : rel;
            env = c * env + (1.0 - c) * in;
            double g = 1.0;
            if (env > threshold)
                g = (threshold + (env - threshold) / ratio) / env;
            gain[i] = static_cast<float>(g);
        }
    for (size_t i = 0; i < n; ++i) {
        a.l[i] *= gain[i];
        a.r[i] *= gain[i];
    }
}

void normalise(Audio &a, float peak_dbfs) {
    float peak = 0.0f;
    for (size_t i = 0; i < frames(a); ++i)
        peak = std::max({peak, std::fabs(a.l[i]), std::fabs(a.r[i])});
    if (peak <= 0.0f)
        return;
    float g = static_cast<float>(std::pow(10.0, peak_dbfs / 20.0)) / peak;
    for (size_t i = 0; i < frames(a); ++i) {
        a.l[i] *= g;
        a.r[i] *= g;
    }
}

void trim_tail(Audio &a, float level) {
    float peak = 0.0f;
    for (size_t i = 0; i < frames(a); ++i)
        peak = std::max({peak, std::fabs(a.l[i]), std::fabs(a.r[i])});
    size_t last = 0;
    for (size_t i = 0; i < frames(a); ++i)
        if (std::fabs(a.l[i]) > peak * level || std::fabs(a.r[i]) > peak * level)
            last = i;
    size_t keep = std::min(frames(a), last + 1 + to_frames(0.01));
    a.l.resize(keep);
    a.r.resize(keep);
}

void fade_ends(Audio &a, float ms) {
    size_t n = frames(a), f = std::min(n / 2, to_frames(ms / 1000.0));
    for (size_t i = 0; i < f; ++i) {
        float g = static_cast<float>(i) / f;
        a.l[i] *= g;
        a.r[i] *= g;
        a.l[n - 1 - i] *= g;
        a.r[n - 1 - i] *= g;
    }
}

void mix_into(Audio &dst, const Audio &src, double start, float gain) {
    size_t first = to_frames(start);
    ensure_frames(dst, first + frames(src));
    for (size_t i = 0; i < frames(src); ++i) {
        dst.l[first + i] += src.l[i] * gain;
        dst.r[first + i] += src.r[i] * gain;
    }
}

void remove_dc(Audio &a, bool circular) {
    const double pole = std::exp(-2.0 * PI * 20.0 / SAMPLE_RATE);
    size_t n = frames(a);
    for (std::vector<float> *ch : {&a.l, &a.r}) {
        std::vector<float> x = *ch;
        double prev_in = circular && n ? x[n - 1] : 0.0, out = 0.0;
        // A loop runs round twice so the filter has settled at the seam.
        for (int pass = 0; pass < (circular ? 2 : 1); ++pass)
            for (size_t i = 0; i < n; ++i) {
                out = x[i] - prev_in + pole * out;
                prev_in = x[i];
                (*ch)[i] = static_cast<float>(out);
            }
    }
}

// A second-order filter whose first and last input taps are equal (b0 = b2),
// as in the low- and high-pass below; a circular one starts from the sound's
// own end and runs twice, so that a loop joins without a click.
static void biquad(Audio &a, double b0, double b1, double a1, double a2, bool circular) {
    size_t n = frames(a);
    for (std::vector<float> *ch : {&a.l, &a.r}) {
        std::vector<float> x = *ch;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        if (circular && n >= 2) {
            x1 = x[n - 1];
            x2 = x[n - 2];
        }
        for (int pass = 0; pass < (circular ? 2 : 1); ++pass)
            for (size_t i = 0; i < n; ++i) {
                double y = b0 * x[i] + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
                x2 = x1;
                x1 = x[i];
                y2 = y1;
                y1 = y;
                (*ch)[i] = static_cast<float>(y);
            }
    }
}

void low_pass(Audio &a, float hz, bool circular) {
    // Second-order Butterworth through the bilinear transform, which puts a
    // zero at the top of the band: nothing is left right under half the
    // sample rate, where it would only hiss and overshoot between samples.
    const double w = 2.0 * PI * hz / SAMPLE_RATE, alpha = std::sin(w) / std::sqrt(2.0);
    const double a0 = 1.0 + alpha, c = std::cos(w);
    const double b0 = (1.0 - c) / 2.0 / a0, b1 = (1.0 - c) / a0, a1 = -2.0 * c / a0,
                 a2 = (1.0 - alpha) / a0;
    biquad(a, b0, b1, a1, a2, circular);
}

void high_pass(Audio &a, float hz, bool circular) {
    // Second-order Butterworth through the bilinear transform, as low_pass.
    const double w = 2.0 * PI * hz / SAMPLE_RATE, alpha = std::sin(w) / std::sqrt(2.0);
    const double a0 = 1.0 + alpha, c = std::cos(w);
    const double b0 = (1.0 + c) / 2.0 / a0, b1 = -(1.0 + c) / a0, a1 = -2.0 * c / a0,
                 a2 = (1.0 - alpha) / a0;
    biquad(a, b0, b1, a1, a2, circular);
}

void limit_peaks(Audio &a, float ceiling_dbfs, bool circular) {
    const size_t n = frames(a), ahead = to_frames(0.003);
    if (n == 0)
        return;
    const double ceiling = std::pow(10.0, ceiling_dbfs / 20.0);
    const double release = std::exp(-1.0 / (0.08 * SAMPLE_RATE));
    // The gain each sample needs on its own, then the lowest need ahead.
    std::vector<double> need(n), ahead_min(n);
    for (size_t i = 0; i < n; ++i) {
        double peak = std::max(std::fabs(a.l[i]), std::fabs(a.r[i]));
        need[i] = peak > ceiling ? ceiling / peak : 1.0;
    }
    for (size_t i = 0; i < n; ++i) {
        double m = 1.0;
        for (size_t k = 0; k < ahead; ++k)
            m = std::min(m, i + k < n ? need[i + k] : circular ? need[(i + k) % n] : 1.0);
        ahead_min[i] = m;
    }
    // Slow recovery, never above what is needed ahead.
    std::vector<double> held(n);
    double g = 1.0;
    for (int pass = 0; pass < (circular ? 2 : 1); ++pass)
        for (size_t i = 0; i < n; ++i) {
            g = std::min(ahead_min[i], release * g + (1.0 - release));
            held[i] = g;
        }
    // A moving average over the look-ahead gives a smooth dip that still
    // reaches each peak's need by the time the peak arrives.
    auto before = [&](size_t i, size_t back) { // held[i - back], 1 before a one-shot starts
        return i >= back ? held[i - back] : circular ? held[(i + n - back % n) % n] : 1.0;
    };
    double sum = 0.0;
    for (size_t k = 1; k <= ahead; ++k)
        sum += before(0, k);
    for (size_t i = 0; i < n; ++i) {
        sum += held[i] - before(i, ahead);
        float gain = static_cast<float>(std::min(1.0, sum / ahead));
        a.l[i] *= gain;
        a.r[i] *= gain;
    }
}

namespace {

// Rotates a loop so it starts within 50 ms before the downbeat (a tail of the
// previous time round rather than the next attack) where both channels are
// nearest to silence and change least from the sample before, so neither the
// first sample nor the seam steps. The loop stays the same cycle.
void start_at_quiet_point(Audio &a) {
    size_t n = frames(a), window = std::min(n, to_frames(0.05)), best = 0;
    float quietest = 1e9f;
    for (size_t k = 0; k < window; ++k) {
        size_t i = (n - k) % n, prev = (i + n - 1) % n;
        float level = std::max(std::fabs(a.l[i]), std::fabs(a.r[i])) +
                      std::max(std::fabs(a.l[i] - a.l[prev]), std::fabs(a.r[i] - a.r[prev]));
        if (level < quietest) {
            quietest = level;
            best = i;
        }
    }
    std::rotate(a.l.begin(), a.l.begin() + static_cast<long>(best), a.l.end());
    std::rotate(a.r.begin(), a.r.begin() + static_cast<long>(best), a.r.end());
    // Where the mix is dense even its quietest sample sits among loud ones,
    // and the encoder smears them over the first sample: the seam breathes
    // out and in over a few milliseconds, too short to hear as a gap.
    const size_t breath = std::min(n / 2, to_frames(0.003));
    for (size_t k = 0; k < breath; ++k) {
        const float g = static_cast<float>(0.5 - 0.5 * std::cos(PI * (k + 0.5) / breath));
        a.l[k] *= g;
        a.r[k] *= g;
        a.l[n - 1 - k] *= g;
        a.r[n - 1 - k] *= g;
    }
}

void scale(Audio &a, double gain) {
    for (size_t i = 0; i < frames(a); ++i) {
        a.l[i] = static_cast<float>(a.l[i] * gain);
        a.r[i] = static_cast<float>(a.r[i] * gain);
    }
}

} // namespace

void master(Audio &a, bool loop, float fade_ms) {
    remove_dc(a, loop);
    low_pass(a, 9000.0f, loop);
    // The sample peak is held a little under the true-peak ceiling, which
    // leaves room for the peaks between samples and for the encoder; the
    // encoder sets the exact level of the decoded file.
    for (int pass = 0; pass < 3; ++pass) {
        Level lv = measure_level(a);
        scale(a, std::pow(10.0, (TARGET_LUFS - lv.lufs) / 20.0));
        limit_peaks(a, CEILING_DBTP - 2.0f, loop);
    }
    if (loop)
        start_at_quiet_point(a);
    else
        fade_ends(a, fade_ms);
}
