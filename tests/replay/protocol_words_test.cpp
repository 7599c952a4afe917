// Every name in the replay protocol's tables (app/replay_protocol.h, made
// from app/names.h) is one the script reader takes, and one the script
// reader's fuzz dictionary holds: a new window, button, key or menu item
// reaches both without a list to keep by hand.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/replay_protocol.h"
#include "tools/replay/script.h"

namespace {

// The quoted words of a libFuzzer dictionary.
std::set<std::string> dictionaryWords(const std::string& path) {
    std::ifstream in(path);
    std::set<std::string> words;
    for (std::string line; std::getline(in, line);)
        if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
            words.insert(line.substr(1, line.size() - 2));
    return words;
}

TEST(ProtocolWords, areReadByTheScriptReaderAndInTheFuzzDictionary) {
    struct Word {
        std::string word, line;
    };
    std::vector<Word> words;
    for (std::string_view key : replay::kKeys)
        words.push_back({std::string(key), "key " + std::string(key)});
    for (std::string_view mod : replay::kModifiers)
        words.push_back({std::string(mod), "key tab " + std::string(mod)});
    for (std::string_view timer : replay::kTimers)
        words.push_back({std::string(timer), "tick " + std::string(timer)});
    for (const replay::MenuItem& m : replay::kMenuItems)
        words.push_back({std::string(m.item), "menu " + std::string(m.item)});
    for (std::string_view window : replay::kWindowWords)
        words.push_back({std::string(window), "close " + std::string(window)});
    for (const replay::ButtonPath& button : replay::kButtons)
        words.push_back({std::string(button.view()), "press " + std::string(button.view())});

    const std::set<std::string> dictionary =
        dictionaryWords(KM_SOURCE_DIR "/tests/fuzz/script.dict");
    ASSERT_FALSE(dictionary.empty()) << "tests/fuzz/script.dict not read";
    for (const Word& w : words) {
        const replay::Script script = replay::readScript("start\n" + w.line + '\n');
        EXPECT_FALSE(script.error) << w.line << ": " << script.error->reason;
        EXPECT_TRUE(dictionary.count(w.word)) << w.word << " missing in tests/fuzz/script.dict";
    }
}

}  // namespace
