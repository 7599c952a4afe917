#include "platform/audio/music_cache.h"

#include <bit>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/audio/mixer.h"
#include "platform/audio/synth.h"
#include "platform/media/media_file.h"
#include "platform/os/cache.h"
#include "platform/os/file.h"
#include "platform/os/soundfonts.h"

namespace platform::audio::music_cache {
namespace {

// A file: this header, a checksum for each block of the samples, then the
// samples, 16-bit little-endian stereo. Numbers are little-endian.
//   0  "KMZMUSIC"   8  renderer version (32 bits)   12  rate (32 bits)
//   16 key          24 the piece's frames           32 all frames
//   40 checksum of the blocks' checksums
constexpr char kMagic[] = "KMZMUSIC";
constexpr std::size_t kHeaderBytes = 48;
constexpr std::int64_t kBlockFrames = 4096;
constexpr std::size_t kFrameBytes = 2 * kChannels;
static_assert(std::endian::native == std::endian::little, "samples are read as they are stored");

std::atomic<bool> cacheOn{false};

// FNV-1a, for the key: a few hundred bytes.
struct Hash {
    std::uint64_t value = 14695981039346656037ull;
    void bytes(const std::uint8_t* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            value ^= data[i];
            value *= 1099511628211ull;
        }
    }
    void number(std::uint64_t n) {
        std::uint8_t le[8];
        for (int i = 0; i < 8; ++i) le[i] = std::uint8_t(n >> (8 * i));
        bytes(le, 8);
    }
    void text(const std::string& s) {
        number(s.size());
        bytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    }
};

// Eight bytes at a step, for the samples: read as they play, so it must be
// cheap; it only has to tell a changed block from the one written.
std::uint64_t checksum(const std::uint8_t* data, std::size_t size) {
    std::uint64_t sum = 0x243f6a8885a308d3ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        sum = (sum ^ word) * 0x9e3779b97f4a7c15ull;
        sum ^= sum >> 29;
    }
    for (; i < size; ++i) sum = (sum ^ data[i]) * 0x100000001b3ull;
    return sum;
}

void put(std::uint8_t* out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out[i] = std::uint8_t(value >> (8 * i));
}

std::uint64_t get(const std::uint8_t* in, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint64_t(in[i]) << (8 * i);
    return value;
}

std::int64_t blocksOf(std::int64_t frames) {
    return (frames + kBlockFrames - 1) / kBlockFrames;
}

// A rendering in the cache, read a block at a time as it plays. A block is
// used only when its checksum is the one written for it.
class CachedPiece : public PieceSource {
public:
    bool open(const std::string& path, std::uint64_t key) {
        in_.open(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
        std::uint8_t head[kHeaderBytes];
        if (!in_.read(reinterpret_cast<char*>(head), kHeaderBytes) ||
            !std::equal(kMagic, kMagic + 8, head) || get(head + 8, 4) != kRendererVersion ||
            get(head + 12, 4) != std::uint64_t(kRate) || get(head + 16, 8) != key)
            return false;
        const std::uint64_t length = get(head + 24, 8);
        const std::uint64_t frames = get(head + 32, 8);
        const std::uint64_t limit = std::uint64_t(media::kMaxFileBytes) / kFrameBytes;
        if (frames > limit || length > frames) return false;
        this->length = std::int64_t(length);
        this->frames = std::int64_t(frames);
        std::vector<std::uint8_t> table(std::size_t(blocksOf(this->frames)) * 8);
        if (!in_.read(reinterpret_cast<char*>(table.data()), std::streamsize(table.size())) ||
            checksum(table.data(), table.size()) != get(head + 40, 8))
            return false;
        sums_.resize(table.size() / 8);
        for (std::size_t b = 0; b < sums_.size(); ++b) sums_[b] = get(table.data() + 8 * b, 8);
        samplesAt_ = std::streamoff(kHeaderBytes + table.size());
        // The file must end with the last block: not cut short, nothing after.
        in_.seekg(0, std::ios::end);
        if (in_.tellg() != samplesAt_ + std::streamoff(this->frames) * std::streamoff(kFrameBytes))
            return false;
        block_.resize(std::size_t(kBlockFrames) * kChannels);
        return true;
    }

    // Every block read and checked once, before the piece plays.
    bool check() {
        for (std::int64_t b = 0; b < std::int64_t(sums_.size()); ++b)
            if (!load(b)) return false;
        return true;
    }

    bool addTo(float* out, std::int64_t from, int n) override {
        while (n > 0) {
            const std::int64_t b = from / kBlockFrames;
            if (!load(b)) return false;
            const std::int64_t offset = from - b * kBlockFrames;
            const int run = int(std::min<std::int64_t>(n, framesIn(b) - offset));
            const std::int16_t* in = block_.data() + offset * kChannels;
            for (int i = 0; i < run * kChannels; ++i) out[i] += sampleValue(in[i]);
            out += run * kChannels;
            from += run;
            n -= run;
        }
        return true;
    }

private:
    std::int64_t framesIn(std::int64_t b) const {
        return std::min(kBlockFrames, frames - b * kBlockFrames);
    }

    bool load(std::int64_t b) {
        if (b == loaded_) return true;
        loaded_ = -1;
        if (b < 0 || b >= std::int64_t(sums_.size())) return false;
        const auto bytes = std::size_t(framesIn(b)) * kFrameBytes;
        auto* raw = reinterpret_cast<char*>(block_.data());
        in_.clear();
        in_.seekg(samplesAt_ + std::streamoff(b * kBlockFrames) * std::streamoff(kFrameBytes));
        if (!in_.read(raw, std::streamsize(bytes)) ||
            checksum(reinterpret_cast<const std::uint8_t*>(raw), bytes) != sums_[std::size_t(b)])
            return false;
        loaded_ = b;
        return true;
    }

    std::ifstream in_;
    std::vector<std::uint64_t> sums_;
    std::streamoff samplesAt_ = 0;
    std::vector<std::int16_t> block_;
    std::int64_t loaded_ = -1;
};

// The soundfont the synthesizer loads (the first one there), with its size
// and time: another soundfont, or the same one replaced, sounds otherwise.
const std::string& soundfontIdentity() {
    static const std::string identity = [] {
        for (const std::string& path : os::soundfontPaths())
            if (os::isRegularFile(path.c_str())) return path + '|' + os::fileStamp(path);
        return std::string();
    }();
    return identity;
}

// A worker thread, started when first needed, runs its jobs one after
// another. WebAssembly here has no threads: there the job runs at once.
class Worker {
public:
    void post(std::function<void()> job) {
#ifdef __EMSCRIPTEN__
        if (!stopping) job();
        return;
#endif
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        wake_.notify_all();
    }

    void waitUntilIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopping = true;
            jobs_.clear();
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
        std::lock_guard lock(mutex_);
        stopping = false;
        idle_.notify_all();
    }

    std::atomic<bool> stopping{false};

private:
    void run() {
        std::unique_lock lock(mutex_);
        while (!stopping) {
            if (jobs_.empty()) {
                idle_.notify_all();
                wake_.wait(lock, [this] { return stopping || !jobs_.empty(); });
                continue;
            }
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            job();
            lock.lock();
            busy_ = false;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    std::thread thread_;
};

// Two workers: a lookup never waits behind a rendering, which takes seconds.
Worker& lookups() {
    static Worker* w = new Worker;  // outlives every player
    return *w;
}

Worker& renderer() {
    static Worker* w = new Worker;
    return *w;
}

// A rendering could not be written: the rest of this run plays through the
// synthesizer rather than rendering every piece again and again.
std::atomic<bool> unwritable{false};

// Renders the piece, keeps it, and offers it to the pieces of its key for
// their next start.
void render(std::uint64_t key, const std::shared_ptr<const media::MidiSequence>& piece) {
    Mixer& mixer = Mixer::instance();
    if (auto cached = open(key)) {  // rendered for another player meanwhile
        mixer.offerRendering(key, cached);
        return;
    }
    if (unwritable) return;
    std::unique_ptr<Synth> synth = Synth::load();
    if (!synth) return;
    RenderedPiece rendered;
    const bool done = renderPiece(*piece, *synth, rendered, &renderer().stopping);
    synth.reset();
    std::string error;
    const bool written = done && write(key, rendered, error);
    // The second synthesizer and the rendering are gone: what they took goes
    // back to the system rather than waiting in the allocator's pools.
    rendered = {};
    os::giveBackFreedMemory();
    if (!done) return;
    if (!written) {
        // Where it cannot be kept, the music goes on through the synthesizer.
        std::fprintf(stderr,
                     "kestrel-mazes: the music cannot be kept in the cache (%s); "
                     "it is synthesised as it plays\n",
                     error.c_str());
        unwritable = true;
        return;
    }
    if (auto cached = open(key)) mixer.offerRendering(key, cached);
}

// Streams the piece's rendering; without one, lets the piece play through
// the synthesizer and has it rendered meanwhile.
void lookUpOrRender(std::uint64_t key, const std::shared_ptr<const media::MidiSequence>& piece) {
    Mixer& mixer = Mixer::instance();
    if (auto cached = open(key)) {
        mixer.offerRendering(key, cached);
        return;
    }
    // A synthesizer a real output wants is there before the piece moves.
    while (!mixer.releaseWaiting(key)) mixer.ensureSynth();
    // Nowhere to keep it: synthesised as it plays, as ever.
    if (unwritable || pathOf(key).empty()) return;
    renderer().post([key, piece] { render(key, piece); });
}

}  // namespace

void enable(bool on) {
    cacheOn = on;
}

bool prepare(Voice& voice) {
    if (!cacheOn || !voice.isMidi()) return false;
    voice.key = keyOf(voice.data.midi);
    if (voice.key == 0) return false;
    voice.waiting = true;
    return true;
}

void lookUp(const Voice& voice) {
    const std::uint64_t key = voice.key;
    auto piece = std::make_shared<const media::MidiSequence>(voice.data.midi);
    lookups().post([key, piece] { lookUpOrRender(key, piece); });
}

void loadSynthSoon() {
    if (cacheOn) lookups().post([] { Mixer::instance().ensureSynth(); });
}

void waitUntilIdle() {
    // A lookup may leave a rendering to do.
    lookups().waitUntilIdle();
    renderer().waitUntilIdle();
}

void stop() {
    lookups().stop();
    renderer().stop();
}

std::uint64_t keyOf(const media::MidiSequence& piece) {
    const std::string& soundfont = soundfontIdentity();
    if (soundfont.empty()) return 0;
    Hash hash;
    hash.number(kRendererVersion);
    hash.number(kRate);
    hash.text(soundfont);
    hash.number(std::uint64_t(piece.frames));
    for (const media::MidiEvent& e : piece.events) {
        hash.number(std::uint64_t(e.frame));
        const std::uint8_t message[] = {e.status, e.data1, e.data2};
        hash.bytes(message, sizeof message);
    }
    return hash.value == 0 ? 1 : hash.value;
}

std::string pathOf(std::uint64_t key) {
    const std::string folder = os::cacheFolder();
    if (folder.empty()) return {};
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(key));
    return folder + "/music/" + name;
}

namespace {

// The samples' bytes as they are stored: as they are in memory.
std::span<const std::uint8_t> sampleBytes(const RenderedPiece& piece) {
    return {reinterpret_cast<const std::uint8_t*>(piece.samples.data()), piece.samples.size() * 2};
}

// The header and the blocks' checksums.
std::vector<std::uint8_t> fileHead(std::uint64_t key, const RenderedPiece& piece) {
    const std::int64_t blocks = blocksOf(piece.frames());
    std::vector<std::uint8_t> head(kHeaderBytes + std::size_t(blocks) * 8);
    const std::uint8_t* samples = sampleBytes(piece).data();
    for (std::int64_t b = 0; b < blocks; ++b) {
        const std::size_t from = std::size_t(b * kBlockFrames) * kFrameBytes;
        const std::size_t size =
            std::size_t(std::min(kBlockFrames, piece.frames() - b * kBlockFrames)) * kFrameBytes;
        put(head.data() + kHeaderBytes + 8 * std::size_t(b), checksum(samples + from, size), 8);
    }
    std::copy(kMagic, kMagic + 8, head.begin());
    put(head.data() + 8, kRendererVersion, 4);
    put(head.data() + 12, kRate, 4);
    put(head.data() + 16, key, 8);
    put(head.data() + 24, std::uint64_t(piece.length), 8);
    put(head.data() + 32, std::uint64_t(piece.frames()), 8);
    put(head.data() + 40, checksum(head.data() + kHeaderBytes, std::size_t(blocks) * 8), 8);
    return head;
}

}  // namespace

std::vector<std::uint8_t> fileBytes(std::uint64_t key, const RenderedPiece& piece) {
    std::vector<std::uint8_t> bytes = fileHead(key, piece);
    const std::span<const std::uint8_t> samples = sampleBytes(piece);
    bytes.insert(bytes.end(), samples.begin(), samples.end());
    return bytes;
}

std::shared_ptr<PieceSource> open(std::uint64_t key) {
    const std::string path = pathOf(key);
    // Not a FIFO or a device, which could hang the reading.
    if (path.empty() || !os::isRegularFile(path.c_str())) return nullptr;
    auto piece = std::make_shared<CachedPiece>();
    if (!piece->open(path, key) || !piece->check()) return nullptr;
    return piece;
}

bool write(std::uint64_t key, const RenderedPiece& piece, std::string& error) {
    const std::string path = pathOf(key);
    if (path.empty()) {
        error = "no cache folder";
        return false;
    }
    if (piece.frames() > media::kMaxFileBytes / std::int64_t(kFrameBytes)) {
        error = "the piece is too long";
        return false;
    }
    return os::replaceFile(path, fileHead(key, piece), sampleBytes(piece), error);
}

}  // namespace platform::audio::music_cache
