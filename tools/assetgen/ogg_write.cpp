// Ogg Vorbis encoding: the usual libvorbisenc analysis loop, no comments
// beyond the encoder's own vendor string and nothing that varies between runs.
//
// The encoder does not keep the waveform's peak: the decoded file can come
// out a few dB above or below the level it was given. So each file is
// encoded in memory, its packets are decoded again to measure the peak the
// game will hear, and the audio is rescaled and encoded again until that
// decoded peak sits at the target level. The encoder is deterministic, so
// the passes give the same bytes every run.
#include "ogg_write.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Encoded {
    std::vector<unsigned char> bytes;
    float decoded_peak = 0.0f; // largest absolute sample after decoding
};

void append_page(std::vector<unsigned char> &out, const ogg_page &page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Decodes the packets as the encoder hands them out, keeping only the peak.
class PeakMeter {
  public:
    explicit PeakMeter(size_t length) : length_(length) {
        vorbis_info_init(&vi_);
        vorbis_comment_init(&vc_);
    }
    ~PeakMeter() {
        if (started_) {
            vorbis_block_clear(&vb_);
            vorbis_dsp_clear(&vd_);
        }
        vorbis_comment_clear(&vc_);
        vorbis_info_clear(&vi_);
    }
    PeakMeter(const PeakMeter &) = delete;
    PeakMeter &operator=(const PeakMeter &) = delete;

    void header(ogg_packet &op) {
        if (vorbis_synthesis_headerin(&vi_, &vc_, &op) != 0)
            fail();
    }
    void audio(ogg_packet &op) {
        if (!started_) {
            if (vorbis_synthesis_init(&vd_, &vi_) != 0)
                fail();
            vorbis_block_init(&vd_, &vb_);
            started_ = true;
        }
        if (vorbis_synthesis(&vb_, &op) == 0)
            vorbis_synthesis_blockin(&vd_, &vb_);
        float **pcm = nullptr;
        int n;
        while ((n = vorbis_synthesis_pcmout(&vd_, &pcm)) > 0) {
            // The last block runs past the end of the sound; the player
            // stops at the stream's final sample, so the rest is not heard.
            size_t heard = std::min(static_cast<size_t>(n), length_ - std::min(length_, done_));
            for (int c = 0; c < vi_.channels; ++c)
                for (size_t i = 0; i < heard; ++i)
                    peak_ = std::max(peak_, std::fabs(pcm[c][i]));
            done_ += static_cast<size_t>(n);
            vorbis_synthesis_read(&vd_, n);
        }
    }
    float peak() const { return peak_; }

  private:
    [[noreturn]] static void fail() {
        std::fprintf(stderr, "cannot decode the encoder's own packets\n");
        std::exit(1);
    }
    vorbis_info vi_;
    vorbis_comment vc_;
    vorbis_dsp_state vd_;
    vorbis_block vb_;
    bool started_ = false;
    size_t length_, done_ = 0;
    float peak_ = 0.0f;
};

Encoded encode(const Audio &audio, float gain, int serial, float quality) {
    Encoded out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, SAMPLE_RATE, quality) != 0) {
        std::fprintf(stderr, "vorbis encoder setup failed\n");
        std::exit(1);
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    PeakMeter meter(frames(audio));

    ogg_packet header, header_comm, header_code;
    vorbis_analysis_headerout(&vd, &vc, &header, &header_comm, &header_code);
    meter.header(header);
    meter.header(header_comm);
    meter.header(header_code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &header_comm);
    ogg_stream_packetin(&os, &header_code);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0)
        append_page(out.bytes, page);

    const size_t chunk = 1024;
    size_t total = frames(audio), pos = 0;
    bool eos = false, ended = false;
    while (!eos) {
        if (pos < total) {
            size_t n = std::min(chunk, total - pos);
            float **buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                buf[0][i] = std::clamp(audio.l[pos + i] * gain, -1.0f, 1.0f);
                buf[1][i] = std::clamp(audio.r[pos + i] * gain, -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        } else if (!ended) {
            vorbis_analysis_wrote(&vd, 0); // end of stream
            ended = true;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                meter.audio(packet);
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    append_page(out.bytes, page);
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
    }
    out.decoded_peak = meter.peak();
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

} // namespace

void write_ogg(const std::string &path, const Audio &audio, int serial, float peak_dbfs,
               float quality) {
    // Start from the waveform's own peak, then correct by what the decoder
    // gives back. The coder's peak does not follow the gain smoothly (a small
    // change can move it either way), so step half-way in dB each pass and keep
    // the closest pass.
    float peak = 0.0f;
    for (size_t i = 0; i < frames(audio); ++i)
        peak = std::max({peak, std::fabs(audio.l[i]), std::fabs(audio.r[i])});
    const float target = static_cast<float>(std::pow(10.0, peak_dbfs / 20.0));
    auto miss = [target](const Encoded &e) {
        return e.decoded_peak > 0.0f ? std::fabs(std::log(e.decoded_peak / target)) : 1e9f;
    };
    float gain = peak > 0.0f ? target / peak : 1.0f;
    Encoded best = encode(audio, gain, serial, quality);
    Encoded enc = best;
    for (int pass = 0; pass < 12 && enc.decoded_peak > 0.0f; ++pass) {
        if (miss(best) < 0.005f) // within 0.05 dB
            break;
        gain = std::min(gain * std::sqrt(target / enc.decoded_peak),
                        1.0f / peak); // never clip the waveform
        enc = encode(audio, gain, serial, quality);
        if (miss(enc) < miss(best))
            best = enc;
    }

    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::fwrite(best.bytes.data(), 1, best.bytes.size(), f);
    if (std::fclose(f) != 0) {
        std::fprintf(stderr, "cannot finish %s\n", path.c_str());
        std::exit(1);
    }
}
