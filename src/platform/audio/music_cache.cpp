#include "platform/audio/music_cache.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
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

// A file: this header, then the samples, 16-bit little-endian stereo.
//   0  "KMZMUSIC"   8  renderer version (32 bits)   12  rate (32 bits)
//   16 key          24 the piece's frames           32 all frames
//   40 checksum of the samples (FNV-1a, 64 bits)
constexpr char kMagic[] = "KMZMUSIC";
constexpr std::size_t kHeaderBytes = 48;

std::atomic<bool> cacheOn{false};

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

void put(std::vector<std::uint8_t>& out, std::size_t at, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

std::uint64_t get(const std::vector<std::uint8_t>& in, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint64_t(in[at + std::size_t(i)]) << (8 * i);
    return value;
}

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

// One worker thread, started when first needed, runs the lookups and the
// renderings one after another.
class Worker {
public:
    void post(std::function<void()> job) {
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
    // A rendering could not be written: the rest of this run plays through
    // the synthesizer rather than rendering every piece again and again.
    std::atomic<bool> unwritable{false};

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

Worker& worker() {
    static Worker* w = new Worker;  // outlives every player
    return *w;
}

// Streams the piece's rendering; without one, lets the piece play through
// the synthesizer and renders it meanwhile.
void lookUpOrRender(std::uint64_t key, const std::shared_ptr<const media::MidiSequence>& piece) {
    Mixer& mixer = Mixer::instance();
    if (auto cached = read(key)) {
        mixer.offerRendering(key, std::move(cached));
        return;
    }
    // A synthesizer a real output wants is there before the piece moves.
    while (!mixer.releaseWaiting(key)) mixer.ensureSynth();
    Worker& w = worker();
    if (w.unwritable) return;
    std::unique_ptr<Synth> synth = Synth::load();
    if (!synth) return;
    auto rendered = std::make_shared<RenderedPiece>();
    if (!renderPiece(*piece, *synth, *rendered, &w.stopping)) return;
    synth.reset();
    std::string error;
    if (!write(key, *rendered, error)) {
        std::fprintf(stderr,
                     "kestrel-mazes: the music cannot be kept in the cache (%s); "
                     "it is synthesised as it plays\n",
                     error.c_str());
        w.unwritable = true;
    }
    // Also when unwritten: the piece streams from memory from its next start.
    mixer.offerRendering(key, std::move(rendered));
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
    worker().post([key, piece] { lookUpOrRender(key, piece); });
}

void loadSynthSoon() {
    if (cacheOn) worker().post([] { Mixer::instance().ensureSynth(); });
}

void waitUntilIdle() {
    worker().waitUntilIdle();
}

void stop() {
    worker().stop();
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

std::vector<std::uint8_t> fileBytes(std::uint64_t key, const RenderedPiece& piece) {
    std::vector<std::uint8_t> bytes(kHeaderBytes + piece.samples.size() * 2);
    Hash checksum;
    std::size_t at = kHeaderBytes;
    for (std::int16_t s : piece.samples) {
        put(bytes, at, std::uint16_t(s), 2);
        at += 2;
    }
    checksum.bytes(bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes);
    std::copy(kMagic, kMagic + 8, bytes.begin());
    put(bytes, 8, kRendererVersion, 4);
    put(bytes, 12, kRate, 4);
    put(bytes, 16, key, 8);
    put(bytes, 24, std::uint64_t(piece.length), 8);
    put(bytes, 32, std::uint64_t(piece.frames()), 8);
    put(bytes, 40, checksum.value, 8);
    return bytes;
}

std::shared_ptr<const RenderedPiece> fromFile(std::uint64_t key,
                                              const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kHeaderBytes || !std::equal(kMagic, kMagic + 8, bytes.begin()) ||
        get(bytes, 8, 4) != kRendererVersion || get(bytes, 12, 4) != std::uint64_t(kRate) ||
        get(bytes, 16, 8) != key)
        return nullptr;
    const std::uint64_t length = get(bytes, 24, 8);
    const std::uint64_t frames = get(bytes, 32, 8);
    const std::uint64_t bodyBytes = bytes.size() - kHeaderBytes;
    if (length > frames || frames > bodyBytes / (2 * kChannels) ||
        frames * 2 * kChannels != bodyBytes)
        return nullptr;
    Hash checksum;
    checksum.bytes(bytes.data() + kHeaderBytes, bodyBytes);
    if (checksum.value != get(bytes, 40, 8)) return nullptr;
    auto piece = std::make_shared<RenderedPiece>();
    piece->length = std::int64_t(length);
    piece->samples.resize(std::size_t(frames) * kChannels);
    for (std::size_t i = 0; i < piece->samples.size(); ++i)
        piece->samples[i] = std::int16_t(std::uint16_t(get(bytes, kHeaderBytes + 2 * i, 2)));
    return piece;
}

std::shared_ptr<const RenderedPiece> read(std::uint64_t key) {
    const std::string path = pathOf(key);
    if (path.empty()) return nullptr;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!os::readFile(path, media::kMaxFileBytes, bytes, error)) return nullptr;
    return fromFile(key, bytes);
}

bool write(std::uint64_t key, const RenderedPiece& piece, std::string& error) {
    const std::string path = pathOf(key);
    if (path.empty()) {
        error = "no cache folder";
        return false;
    }
    if (kHeaderBytes + piece.samples.size() * 2 > std::size_t(media::kMaxFileBytes)) {
        error = "the piece is too long";
        return false;
    }
    return os::replaceFile(path, fileBytes(key, piece), error);
}

}  // namespace platform::audio::music_cache
