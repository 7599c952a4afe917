# Runs one replay scenario and compares what the driver prints with the
# expected text beside the script.
#   cmake -DDRIVER=... -DSCRIPT=x.replay -DWORKDIR=... [-DEMULATOR=...] [-DHOST_SCRIPT=...]
#         -P run_scenario.cmake
# EMULATOR runs a driver built for another system (Wine), which then sees the
# script as SCRIPT and the host as HOST_SCRIPT.
# NAME.expected holds the expected standard output (exit status 0);
# NAME.expected-error the expected standard error of a refused script (status 2).
# With KM_UPDATE_SCENARIOS=1 in the environment the expected file is written instead.
if(NOT HOST_SCRIPT)
    set(HOST_SCRIPT "${SCRIPT}")
endif()
get_filename_component(dir "${HOST_SCRIPT}" DIRECTORY)
get_filename_component(name "${HOST_SCRIPT}" NAME_WE)
execute_process(COMMAND ${EMULATOR} "${DRIVER}" "${SCRIPT}"
    WORKING_DIRECTORY "${WORKDIR}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)

if(EXISTS "${dir}/${name}.expected-error")
    set(expected_file "${dir}/${name}.expected-error")
    set(actual "${err}")
    set(expected_status 2)
else()
    set(expected_file "${dir}/${name}.expected")
    set(actual "${out}")
    set(expected_status 0)
endif()

if("$ENV{KM_UPDATE_SCENARIOS}" STREQUAL "1")
    file(WRITE "${expected_file}" "${actual}")
    message(STATUS "wrote ${expected_file}")
    return()
endif()

if(NOT status STREQUAL "${expected_status}")
    message(FATAL_ERROR "exit status ${status}, expected ${expected_status}\nstdout:\n${out}\nstderr:\n${err}")
endif()
file(READ "${expected_file}" expected)
if(NOT actual STREQUAL expected)
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${name}.actual" "${actual}")
    execute_process(COMMAND diff -u "${expected_file}" "${CMAKE_CURRENT_BINARY_DIR}/${name}.actual")
    message(FATAL_ERROR "output differs from ${expected_file}")
endif()
