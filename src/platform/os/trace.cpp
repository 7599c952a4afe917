/*
 * Passes events to one process-wide sink; an empty one turns tracing off.
 */
#include "platform/os/trace.h"

namespace platform::os {
namespace {
TraceSink sink;
}

void setTraceSink(TraceSink newSink) {
    sink = std::move(newSink);
}
bool tracing() {
    return static_cast<bool>(sink);
}
void trace(std::string_view event) {
    if (sink) sink(event);
}

}  // namespace platform::os
