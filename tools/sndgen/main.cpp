// kestrel-mazes-sndgen OUTDIR: composes the game's sound files (its
// effects, sound/effects.h, and the three background pieces) and
// writes them into OUTDIR, the same bytes on every run.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "effects.h"
#include "pieces.h"
#include "sound/effects.h"
#include "wav_writer.h"

namespace {

// The stream is closed before it is tested because closing flushes the last buffered bytes, and a
// full disk may show up only then. dir must exist already, as opening a file creates no
// directories.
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

using Bytes = std::vector<std::uint8_t>;

// What each player's file holds, by the player's name (sound/effects.h
// names the file).
struct Composition {
    // Must equal the player of an EffectFile exactly, since writeEffect finds the entry by it.
    std::string_view player;
    // A plain function pointer: the lambdas below capture nothing, so they convert to it.
    Bytes (*compose)();
};

const Composition kCompositions[] = {
    {"exploder", [] { return sndgen::wavFile(sndgen::deathBurst()); }},
    {"collect", [] { return sndgen::wavFile(sndgen::pistolCock()); }},
    {"collect1", [] { return sndgen::wavFile(sndgen::keyChimes()); }},
    {"shot", [] { return sndgen::wavFile(sndgen::pistolShot()); }},
    {"oops", [] { return sndgen::wavFile(sndgen::emptyClick()); }},
    {"Musplayer", sndgen::victoryFanfare},
};

bool writeEffect(const std::string& dir, const sound::EffectFile& effect) {
    const auto found =
        std::find_if(std::begin(kCompositions), std::end(kCompositions),
                     [&](const Composition& c) { return c.player == effect.player; });
    // An effect in sound::kEffectFiles whose player has no entry above fails the run, so a new
    // player needs one there too.
    if (found == std::end(kCompositions)) {
        std::fprintf(stderr, "kestrel-mazes-sndgen: nothing composed for the player %.*s\n",
                     int(effect.player.size()), effect.player.data());
        return false;
    }
    return write(dir, std::string(sound::baseName(effect.file)), found->compose());
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrel-mazes-sndgen OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    // Once ok is false, && skips the remaining files, so nothing more is composed after the first
    // failure. Files written before it stay in the directory, and the exit status is 1.
    for (const sound::EffectFile& effect : sound::kEffectFiles) ok = ok && writeEffect(dir, effect);
    for (int n = 1; ok && n <= 3; ++n)
        ok = write(dir, std::to_string(n) + ".mid", sndgen::backgroundPiece(n));
    return ok ? 0 : 1;
}
