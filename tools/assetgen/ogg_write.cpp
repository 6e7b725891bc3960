// Ogg Vorbis encoding: the usual libvorbisenc analysis loop, no comments
// beyond the encoder's own vendor string and nothing that varies between runs.
//
// The encoder does not keep the waveform exactly: the decoded file's peaks
// can come out some tenths of a dB above or below those it was given. So each
// file is encoded in memory, its packets are decoded again to measure what
// the game will hear, and the audio is rescaled and encoded again until the
// decoded loudness sits at the target with the true peak under the ceiling.
// The encoder is deterministic, so the passes give the same bytes every run.
#include "ogg_write.h"
#include "loudness.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Encoded {
    std::vector<unsigned char> bytes;
    Level decoded; // what the game hears
};

void append_page(std::vector<unsigned char> &out, const ogg_page &page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Decodes the packets as the encoder hands them out.
class Decoder {
  public:
    explicit Decoder(size_t length) : length_(length) {
        vorbis_info_init(&vi_);
        vorbis_comment_init(&vc_);
    }
    ~Decoder() {
        if (started_) {
            vorbis_block_clear(&vb_);
            vorbis_dsp_clear(&vd_);
        }
        vorbis_comment_clear(&vc_);
        vorbis_info_clear(&vi_);
    }
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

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
            size_t heard = std::min(static_cast<size_t>(n), length_ - frames(out_));
            out_.l.insert(out_.l.end(), pcm[0], pcm[0] + heard);
            out_.r.insert(out_.r.end(), pcm[1], pcm[1] + heard);
            vorbis_synthesis_read(&vd_, n);
        }
    }
    const Audio &decoded() const { return out_; }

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
    size_t length_;
    Audio out_;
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
    Decoder meter(frames(audio));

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
    out.decoded = measure_level(meter.decoded());
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

} // namespace

void write_ogg(const std::string &path, const Audio &audio, int serial, float quality) {
    // Mastering has put the waveform at the target loudness with its peaks
    // a little under the ceiling; each pass corrects the gain by what the
    // decoder gives back, and the closest pass under the ceiling is kept.
    float peak = 0.0f;
    for (size_t i = 0; i < frames(audio); ++i)
        peak = std::max({peak, std::fabs(audio.l[i]), std::fabs(audio.r[i])});
    auto fits = [](const Encoded &e) { return e.decoded.true_peak <= CEILING_DBTP; };
    auto miss = [](const Encoded &e) { return std::fabs(e.decoded.lufs - TARGET_LUFS); };
    double gain = 1.0;
    Encoded enc = encode(audio, 1.0f, serial, quality);
    Encoded best = enc;
    for (int pass = 0; pass < 6; ++pass) {
        // Done at the target, or as close as the ceiling allows.
        if (fits(best) && (miss(best) < 0.05 || best.decoded.true_peak > CEILING_DBTP - 0.5))
            break;
        double to_target = TARGET_LUFS - enc.decoded.lufs;
        double to_ceiling = CEILING_DBTP - 0.4 - enc.decoded.true_peak;
        gain *= std::pow(10.0, std::min(to_target, to_ceiling) / 20.0);
        gain = std::min(gain, peak > 0.0f ? 1.0 / peak : 1.0); // never clip the waveform
        enc = encode(audio, static_cast<float>(gain), serial, quality);
        if (fits(enc) && (!fits(best) || miss(enc) < miss(best)))
            best = enc;
    }
    if (!fits(best)) {
        std::fprintf(stderr, "%s: true peak %.2f dBTP over the ceiling\n", path.c_str(),
                     best.decoded.true_peak);
        std::exit(1);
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
