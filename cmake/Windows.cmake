# The game on Windows, built there with MSYS2's MinGW-w64 Qt 6, SDL2 and
# FluidSynth (docs/windows-build.md): a program without a console window,
# the hero face as its icon (the same pictures as the Linux icons, drawn at
# build time), installed into one folder with its sounds beside it, where it
# finds them when started from there.
enable_language(RC)
set(KM_APP_ID org.kestrelmazes.kestrelmazes)
set(KM_ICON_SIZES 16 24 32 48 64 256)
set(KM_ICON_ICO ${PROJECT_BINARY_DIR}/kestrel-mazes.ico)
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/icons ${PROJECT_BINARY_DIR}/tools/icons)

configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/kestrel-mazes.rc.in
               ${PROJECT_BINARY_DIR}/kestrel-mazes.rc @ONLY)
set_source_files_properties(${PROJECT_BINARY_DIR}/kestrel-mazes.rc PROPERTIES
    OBJECT_DEPENDS ${KM_ICON_ICO})
target_sources(kestrel-mazes PRIVATE ${PROJECT_BINARY_DIR}/kestrel-mazes.rc)
set_target_properties(kestrel-mazes PROPERTIES WIN32_EXECUTABLE ON)
add_dependencies(kestrel-mazes km_icons)

install(TARGETS kestrel-mazes RUNTIME DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/snd DESTINATION .)
