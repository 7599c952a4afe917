// kestrel-mazes-render-music PIECE.mid OUT.wav [--no-ring]: writes the piece
// as the game plays it (its synthesizer, soundfont and settings) to a 16-bit
// stereo WAV file at 44.1 kHz: the piece, then what rings on after its end
// (left out with --no-ring, for a file that loops). Prints the piece's length
// in frames, the point where the game's music loop sees it end.
//
// kestrel-mazes-render-music --cache PIECE.mid...: renders the pieces into the
// user's cache as the game does the first time it plays them (benchmarks).

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/audio/music_cache.h"
#include "platform/audio/piece_render.h"
#include "platform/audio/synth.h"
#include "platform/media/media_file.h"
#include "platform/os/file.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: kestrel-mazes-render-music PIECE.mid OUT.wav [--no-ring]\n"
                 "       kestrel-mazes-render-music --cache PIECE.mid...\n");
    return 2;
}

bool readPiece(const char* path, platform::media::MediaData& piece) {
    using namespace platform;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!os::readFile(path, media::kMaxFileBytes, bytes, error) ||
        !media::decodeMedia(bytes, piece, error) || piece.kind != media::MediaKind::Midi) {
        std::fprintf(stderr, "kestrel-mazes-render-music: %s: %s\n", path,
                     error.empty() ? "not a Standard MIDI File" : error.c_str());
        return false;
    }
    return true;
}

int cacheAll(int count, char* paths[]) {
    using namespace platform;
    for (int i = 0; i < count; ++i) {
        media::MediaData piece;
        if (!readPiece(paths[i], piece)) return 1;
        const std::uint64_t key = audio::music_cache::keyOf(piece.midi);
        std::unique_ptr<audio::Synth> synth = key ? audio::Synth::load() : nullptr;
        if (!synth) return 1;  // the reason is on standard error already
        audio::RenderedPiece rendered;
        audio::renderPiece(piece.midi, *synth, rendered);
        std::string error;
        if (!audio::music_cache::write(key, rendered, error)) {
            std::fprintf(stderr, "kestrel-mazes-render-music: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s\n", audio::music_cache::pathOf(key).c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc >= 2 && std::strcmp(argv[1], "--cache") == 0) return cacheAll(argc - 2, argv + 2);
    if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "--no-ring") != 0))
        return usage();
    const bool ring = argc == 3;
    using namespace platform;
    media::MediaData piece;
    if (!readPiece(argv[1], piece)) return 1;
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
