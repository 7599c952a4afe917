# SDL 2 and FluidSynth are opened at run time (src/platform/os/shared_library.h):
# the audio code needs their headers for types and constants only, never
# their libraries. Where none are built for the target (the Windows cross
# build: Debian packages no MinGW-w64 SDL or FluidSynth) the host's headers
# serve (libsdl2-dev, libfluidsynth-dev). They are copied into the build tree,
# away from the host's other headers, which must not stand in for the
# target's; SDL's configuration header, which describes the host, is replaced
# by cmake/sound-headers/SDL_config.h.
#   km_sound_headers(var): var = the include folders
set(KM_SOUND_HEADERS_ROOT /usr/include CACHE PATH
    "Where the host's SDL2/ and fluidsynth.h are (builds without SDL and FluidSynth)")

function(km_sound_headers var)
    set(root ${KM_SOUND_HEADERS_ROOT})
    if(NOT EXISTS ${root}/SDL2/SDL_audio.h OR NOT EXISTS ${root}/fluidsynth.h)
        message(FATAL_ERROR "No SDL 2 or FluidSynth headers in ${root} "
                            "(Debian: apt-get install libsdl2-dev libfluidsynth-dev)")
    endif()
    if(NOT CMAKE_CROSSCOMPILING)
        set(${var} ${root}/SDL2 ${root} PARENT_SCOPE)
        return()
    endif()
    set(dir ${CMAKE_BINARY_DIR}/sound-headers)
    file(GLOB sdl ${root}/SDL2/*.h)
    list(FILTER sdl EXCLUDE REGEX "/SDL_config[.]h$")
    file(COPY ${sdl} ${PROJECT_SOURCE_DIR}/cmake/sound-headers/SDL_config.h DESTINATION ${dir}/SDL2)
    file(COPY ${root}/fluidsynth.h ${root}/fluidsynth DESTINATION ${dir})
    set(${var} ${dir}/SDL2 ${dir} PARENT_SCOPE)
endfunction()
