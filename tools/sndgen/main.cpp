// kestrel-mazes-sndgen OUTDIR: composes the game's nine sound files and
// writes them into OUTDIR, the same bytes on every run.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "effects.h"
#include "pieces.h"
#include "wav_writer.h"

namespace {

bool write(const std::string& dir, const std::string& name,
           const std::vector<std::uint8_t>& bytes) {
    const std::string path = dir + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "kestrel-mazes-sndgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrel-mazes-sndgen OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = write(dir, "Criterr.wav", sndgen::wavFile(sndgen::deathBurst())) &&
              write(dir, "Gun.wav", sndgen::wavFile(sndgen::pistolCock())) &&
              write(dir, "Gunshot.wav", sndgen::wavFile(sndgen::pistolShot())) &&
              write(dir, "Emgun.wav", sndgen::wavFile(sndgen::emptyClick())) &&
              write(dir, "Chimes.wav", sndgen::wavFile(sndgen::keyChimes()));
    for (int n = 1; ok && n <= 3; ++n)
        ok = write(dir, std::to_string(n) + ".mid", sndgen::backgroundPiece(n));
    ok = ok && write(dir, "Victory.mid", sndgen::victoryFanfare());
    return ok ? 0 : 1;
}
