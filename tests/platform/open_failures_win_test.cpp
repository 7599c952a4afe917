// The open failures of Windows: a named pipe, which a reader could wait on
// for ever (open_failures.h).

#include <windows.h>

#include "open_failures.h"

namespace {

using namespace testing_media;

#define KM_PIPE_NAME "\\\\.\\pipe\\kestrel-mazes-open-failure"

// The pipe's server end, open while the test runs.
struct PipeServer {
    HANDLE handle = INVALID_HANDLE_VALUE;
    ~PipeServer() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
} pipeServer;

const Failure kWindowsFailures[] = {
    {"namedPipe",
     [](const SoundFolder&) {
         pipeServer.handle =
             CreateNamedPipeA(KM_PIPE_NAME, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                              4096, 4096, 0, nullptr);
         ASSERT_NE(pipeServer.handle, INVALID_HANDLE_VALUE);
     },
     "not a regular file", KM_PIPE_NAME},
};

INSTANTIATE_TEST_SUITE_P(Windows, OpenFailure, ::testing::ValuesIn(kWindowsFailures), failureName);

}  // namespace
