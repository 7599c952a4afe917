# Installation in the Debian games layout, the desktop integration (entry,
# icons, AppStream metainfo, manual page) and the Debian package.
#
#   <prefix>/lib/games/kestrel-mazes/kestrel-mazes          the program
#   <prefix>/lib/games/kestrel-mazes/kestrel-mazes-replay   the replay driver
#   <prefix>/games/kestrel-mazes, kestrel-mazes-replay      launchers that run them
#   <prefix>/share/games/kestrel-mazes/snd/                 the nine sound files
#
# Both programs find snd/ in the working folder when it has one, else in the
# data folder, which they reach from their own folder (platform/os soundPath):
# the launchers leave the working folder as it is.

set(KM_APP_ID org.kestrelmazes.kestrelmazes)
set(KM_ICON_SIZES 16 32 48 64 128 256)
set(KM_MAINTAINER "Kestrel-Mazes developers <kestrel-mazes@example.org>")
set(KM_HOMEPAGE "https://example.org/kestrel-mazes")
# The sound files: those of the table of effects in src/sound/effects.h (its
# entries {"player", "snd\\Name.ext", Owner::...}), and the three background pieces.
set(km_effects_table ${PROJECT_SOURCE_DIR}/src/sound/effects.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${km_effects_table})
file(STRINGS ${km_effects_table} km_effect_lines REGEX "^[ \t]*{\"[^\"]+\", *\"snd[\\\\]+[^\"]+\"")
set(KM_SOUND_FILES)
foreach(line IN LISTS km_effect_lines)
    string(REGEX REPLACE "^[^,]*, *\"snd[\\\\]+([^\"]+)\".*$" "\\1" name "${line}")
    list(APPEND KM_SOUND_FILES ${name})
endforeach()
if(NOT KM_SOUND_FILES)
    message(FATAL_ERROR "No sound file named in ${km_effects_table}")
endif()
list(APPEND KM_SOUND_FILES 1.mid 2.mid 3.mid)

set(KM_INSTALL_GAMESDIR games CACHE STRING "Launcher directory, relative to the prefix")
set(KM_INSTALL_GAMELIBDIR lib/games/${PROJECT_NAME}
    CACHE STRING "Program directory, relative to the prefix")
set(KM_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/${PROJECT_NAME}
    CACHE STRING "Data directory (holds snd/), relative to the prefix")

file(RELATIVE_PATH km_data_from_program /${KM_INSTALL_GAMELIBDIR} /${KM_INSTALL_GAMEDATADIR})
target_compile_definitions(km_platform_os PRIVATE KM_DATA_FROM_PROGRAM="${km_data_from_program}")

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(km_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(km_generated ${PROJECT_BINARY_DIR}/packaging)

# The latest changelog entry is the release: its version must be the
# project's, and its date goes into the metainfo.
file(STRINGS ${km_packaging}/changelog km_changelog_head LIMIT_COUNT 1)
file(STRINGS ${km_packaging}/changelog km_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT km_changelog_head MATCHES "^${PROJECT_NAME} \\(([^)]+)\\)"
   OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog: the latest entry is not version ${PROJECT_VERSION}")
endif()
if(NOT km_changelog_trailer MATCHES ", ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9]+) ")
    message(FATAL_ERROR "packaging/changelog: no date in the latest entry's trailer line")
endif()
set(km_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND km_months ${CMAKE_MATCH_2} km_month)
math(EXPR km_month "${km_month} + 1" OUTPUT_FORMAT DECIMAL)
if(km_month LESS 10)
    set(km_month 0${km_month})
endif()
set(KM_RELEASE_DATE ${CMAKE_MATCH_3}-${km_month}-${CMAKE_MATCH_1})

add_subdirectory(${PROJECT_SOURCE_DIR}/tools/icons ${PROJECT_BINARY_DIR}/tools/icons)

configure_file(${km_packaging}/${KM_APP_ID}.metainfo.xml.in
               ${km_generated}/${KM_APP_ID}.metainfo.xml @ONLY)
set(KM_FULL_GAMEDATADIR ${CMAKE_INSTALL_PREFIX}/${KM_INSTALL_GAMEDATADIR})
configure_file(${km_packaging}/kestrel-mazes.6.in ${km_generated}/kestrel-mazes.6 @ONLY)
configure_file(${km_packaging}/kestrel-mazes-replay.6.in ${km_generated}/kestrel-mazes-replay.6
               @ONLY)

# Debian wants them compressed, and reproducibly so (no name, no time stamp).
foreach(doc IN ITEMS ${km_generated}/kestrel-mazes.6 ${km_generated}/kestrel-mazes-replay.6
                     ${km_packaging}/changelog)
    get_filename_component(name ${doc} NAME)
    add_custom_command(OUTPUT ${km_generated}/${name}.gz
        COMMAND gzip -n -9 -c ${doc} > ${km_generated}/${name}.gz
        DEPENDS ${doc}
        VERBATIM)
    list(APPEND km_compressed ${km_generated}/${name}.gz)
endforeach()
add_custom_target(km_compressed_docs ALL DEPENDS ${km_compressed})

install(TARGETS kestrel-mazes kestrel-mazes-replay RUNTIME DESTINATION ${KM_INSTALL_GAMELIBDIR})
# Stripped as Debian strips programs: the compiler's notes go as well.
foreach(program IN ITEMS ${PROJECT_NAME} ${PROJECT_NAME}-replay)
    install(CODE "
if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KM_INSTALL_GAMELIBDIR}/${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
endif()")
endforeach()
list(TRANSFORM KM_SOUND_FILES PREPEND ${PROJECT_SOURCE_DIR}/snd/ OUTPUT_VARIABLE km_sounds)
install(FILES ${km_sounds} DESTINATION ${KM_INSTALL_GAMEDATADIR}/snd)
foreach(size IN LISTS KM_ICON_SIZES)
    install(FILES ${KM_ICON_DIR}/${size}x${size}/apps/${KM_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${km_generated}/${KM_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${km_generated}/kestrel-mazes.6.gz ${km_generated}/kestrel-mazes-replay.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${km_packaging}/copyright ${km_generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The launcher and the desktop entry hold absolute paths: they are written
# when installing, for the prefix of that install (cmake --install --prefix).
configure_file(${km_packaging}/install-paths.cmake.in ${km_generated}/install-paths.cmake @ONLY)
install(SCRIPT ${km_generated}/install-paths.cmake)

# Debian package: cpack -G DEB in a tree configured with the prefix /usr
# (packaging/build-deb.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KM_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade maze game in the style of an 8-bit home computer")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Steer a smiling hero across a black field, one cell at a time, to the
exit gate in the top row. Every game lays out a new random labyrinth of
deadly red walls, with a key that opens the gate and a pistol loaded
with two bullets that clear walls straight up. The graphics imitate the
blocky tiles and flat colours of an old home computer.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KM_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot find them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libfluidsynth3, timgm6mb-soundfont | sf3-soundfont-gm, fonts-wine, fonts-croscore, fonts-comic-neue")
set(CPACK_STRIP_FILES ON)
# Install with DESTDIR, so that the paths written at install time are the
# final ones.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
include(CPack)
