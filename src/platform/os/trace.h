#pragma once
// Events the replay driver prints (sounds, music commands, message boxes).
// Without a sink installed, tracing costs one test of a pointer.

#include <functional>
#include <string_view>

namespace platform::os {

using TraceSink = std::function<void(std::string_view event)>;

void setTraceSink(TraceSink sink);
bool tracing();
void trace(std::string_view event);

}  // namespace platform::os
