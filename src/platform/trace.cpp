/*
 * Hands each event to one shared sink; while none is set, events are dropped.
 */
#include "platform/trace.h"

namespace platform {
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

}  // namespace platform
