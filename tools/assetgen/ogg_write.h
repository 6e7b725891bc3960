// Writes audio as Ogg Vorbis, 22050 Hz stereo, through libvorbisenc.
#pragma once

#include "synth.h"

#include <string>

// serial is the Ogg stream's serial number; a fixed one per file keeps the
// output the same every run. The audio is scaled so that the decoded file
// peaks at peak_dbfs. Stops the generator if the file cannot be written.
void write_ogg(const std::string &path, const Audio &audio, int serial, float peak_dbfs = -1.0f,
               float quality = 0.5f);
