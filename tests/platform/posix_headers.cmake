# cmake -DROOT=<source tree> -P posix_headers.cmake
# POSIX headers are included only by the os part of the platform, in its
# files for POSIX systems (src/platform/os/*_posix.cpp), so that everything
# else builds for Windows too. The exceptions are tests of what exists on
# POSIX systems alone, and the benchmarks, which measure this Linux machine.
cmake_minimum_required(VERSION 3.25)
set(posix_only
    tests/broken/             # Linux only: namespaces, resource limits, devices
    tests/platform/open_failures_posix_test.cpp  # FIFOs, links, file modes
    tests/platform/slow_device_test.cpp          # a FIFO behind SDL's disk driver
    tests/fuzz/play_harness.cpp                  # clang fuzz builds on Linux only
    tests/ui_windows/recorder_test.cpp           # a full disk as a limit on file sizes
)
set(header_regex "^[ \t]*#[ \t]*include[ \t]*<(unistd|fcntl|dlfcn|pthread|poll|dirent|termios|spawn|semaphore|pwd|grp|glob|libgen|syslog|strings|sched|netdb|(sys|netinet|arpa)/[a-z_]+)[.]h>")
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/src/*.cpp ${ROOT}/src/*.h
     ${ROOT}/tools/*.cpp ${ROOT}/tools/*.h ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h)
set(refused)
foreach(file IN LISTS files)
    if(file MATCHES "^src/platform/os/[a-z_]+_posix[.]cpp$")
        continue()
    endif()
    set(exempt FALSE)
    foreach(prefix IN LISTS posix_only)
        string(FIND "${file}" "${prefix}" at)
        if(at EQUAL 0)
            set(exempt TRUE)
        endif()
    endforeach()
    if(exempt)
        continue()
    endif()
    file(STRINGS ${ROOT}/${file} includes REGEX "${header_regex}")
    foreach(line IN LISTS includes)
        string(STRIP "${line}" line)
        list(APPEND refused "${file}: ${line}")
    endforeach()
endforeach()
if(refused)
    list(JOIN refused "\n  " refused)
    message(FATAL_ERROR "POSIX headers outside src/platform/os/*_posix.cpp:\n  ${refused}")
endif()
list(LENGTH files count)
message(STATUS "${count} files include no POSIX header where they should not")
