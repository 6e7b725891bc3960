// Music: the title loop (Bgm), the stage loop (Bgm_L) and the two jingles.
#include "assets.h"

namespace {

Audio quiet_tone(double seconds, float freq) {
    Audio a = make_audio(seconds);
    Instrument ins;
    ins.wave = Wave::Triangle;
    ins.volume = 0.1f;
    add_note(a, ins, 0.0, seconds * 0.5, freq);
    a.l.resize(to_frames(seconds));
    a.r.resize(to_frames(seconds));
    fade_ends(a, 5.0f);
    return a;
}

} // namespace

Audio make_title_music() {
    return quiet_tone(2.0, 440.0f);
}
Audio make_stage_music() {
    return quiet_tone(2.0, 330.0f);
}
Audio make_clear_jingle() {
    return quiet_tone(2.0, 523.0f);
}
Audio make_lost_jingle() {
    return quiet_tone(2.0, 220.0f);
}
