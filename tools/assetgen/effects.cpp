// Sound effects, each under a second.
#include "assets.h"

namespace {

Audio blip(float freq) {
    Audio a = make_audio(0.2);
    Instrument ins;
    ins.volume = 0.1f;
    add_note(a, ins, 0.0, 0.1, freq);
    a.l.resize(to_frames(0.2));
    a.r.resize(to_frames(0.2));
    fade_ends(a, 5.0f);
    return a;
}

} // namespace

Audio make_bell() {
    return blip(880.0f);
}
Audio make_confirm() {
    return blip(660.0f);
}
Audio make_chime() {
    return blip(990.0f);
}
Audio make_shutter() {
    return blip(220.0f);
}
Audio make_ball_lost() {
    return blip(330.0f);
}
