// Ogg Vorbis encoding: the usual libvorbisenc analysis loop, no comments
// beyond the encoder's own vendor string and nothing that varies between runs.
#include "ogg_write.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

void write_page(FILE *f, const ogg_page &page) {
    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f);
    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f);
}

} // namespace

void write_ogg(const std::string &path, const Audio &audio, int serial, float quality) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, SAMPLE_RATE, quality) != 0) {
        std::fprintf(stderr, "vorbis encoder setup failed for %s\n", path.c_str());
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

    ogg_packet header, header_comm, header_code;
    vorbis_analysis_headerout(&vd, &vc, &header, &header_comm, &header_code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &header_comm);
    ogg_stream_packetin(&os, &header_code);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0)
        write_page(f, page);

    const size_t chunk = 1024;
    size_t total = frames(audio), pos = 0;
    bool eos = false, ended = false;
    while (!eos) {
        if (pos < total) {
            size_t n = std::min(chunk, total - pos);
            float **buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                buf[0][i] = std::clamp(audio.l[pos + i], -1.0f, 1.0f);
                buf[1][i] = std::clamp(audio.r[pos + i], -1.0f, 1.0f);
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
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    write_page(f, page);
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (std::fclose(f) != 0) {
        std::fprintf(stderr, "cannot finish %s\n", path.c_str());
        std::exit(1);
    }
}
