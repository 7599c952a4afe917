#pragma once
// The cases of a sound file that cannot be opened: each puts something where
// its file name points (by default snd/Case.wav) and names words of the error
// it expects.
// open_failures_test.cpp runs them; the cases of one system only are beside it.

#include <gtest/gtest.h>

#include <functional>

#include "media_bytes.h"

namespace testing_media {

using Setup = std::function<void(const SoundFolder&)>;

struct Failure {
    const char* name;
    Setup setup;
    const char* says;                    // part of the error text
    const char* file = "snd\\Case.wav";  // as the game names it
};

class OpenFailure : public ::testing::TestWithParam<Failure> {};

inline std::string failureName(const ::testing::TestParamInfo<Failure>& info) {
    return info.param.name;
}

}  // namespace testing_media
