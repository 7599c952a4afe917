// kestrel-mazes-render-music PIECE.mid OUT.wav [--no-ring]: writes the piece
// as the game plays it (its synthesizer, soundfont and settings) to a 16-bit
// stereo WAV file at 44.1 kHz: the piece, then what rings on after its end
// (left out with --no-ring, for a file that loops). Prints the piece's length
// in frames, the point where the game's music loop sees it end.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/audio/piece_render.h"
#include "platform/audio/synth.h"
#include "platform/media/media_file.h"
#include "platform/os/file.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: kestrel-mazes-render-music PIECE.mid OUT.wav [--no-ring]\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "--no-ring") != 0))
        return usage();
    const bool ring = argc == 3;
    using namespace platform;
    std::vector<std::uint8_t> bytes;
    media::MediaData piece;
    std::string error;
    if (!os::readFile(argv[1], media::kMaxFileBytes, bytes, error) ||
        !media::decodeMedia(bytes, piece, error) || piece.kind != media::MediaKind::Midi) {
        std::fprintf(stderr, "kestrel-mazes-render-music: %s: %s\n", argv[1],
                     error.empty() ? "not a Standard MIDI File" : error.c_str());
        return 1;
    }
    std::unique_ptr<audio::Synth> synth = audio::Synth::load();
    if (!synth) return 1;  // the reason is on standard error already
    audio::RenderedPiece rendered;
    audio::renderPiece(piece.midi, *synth, rendered);
    if (!ring) rendered.samples.resize(std::size_t(rendered.length) * audio::kChannels);
    const std::vector<std::uint8_t> wav = audio::wavFile(rendered.samples);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "kestrel-mazes-render-music: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(rendered.length));
    return 0;
}
