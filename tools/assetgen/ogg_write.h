// Writes audio as Ogg Vorbis, 22050 Hz stereo, through libvorbisenc.
#pragma once

#include "synth.h"

#include <string>

// serial is the Ogg stream's serial number; a fixed one per file keeps the
// output the same every run. The gain is fine-tuned so that the decoded file
// has the target loudness under the true-peak ceiling. Stops the generator if
// the file cannot be written.
void write_ogg(const std::string &path, const Audio &audio, int serial, float quality = 0.5f);
