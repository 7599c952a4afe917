# KM_SANITIZE=ON builds every target with AddressSanitizer (LeakSanitizer
# included) and UndefinedBehaviorSanitizer; the first report ends the program.
# With clang the code is also instrumented for coverage, so that the fuzz
# targets in tests/fuzz see the game's branches and not only their own.
option(KM_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer" OFF)

if(KM_SANITIZE)
    set(km_sanitizers -fsanitize=address,undefined)
    add_compile_options(${km_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(${km_sanitizers})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
endif()
