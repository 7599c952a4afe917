# The layers point down only (docs/architecture.md). A library states its
# folder of src/ and the folders its files may include from besides its own;
# the build stops at an include that reaches elsewhere, before compiling it.
# A layer inside another's folder is named by the outer one's EXCEPT: its
# headers are not the outer layer's, and the outer layer may not include them.
#   km_layer(target folder [USES folder...] [EXCEPT folder...])
#   e.g. km_layer(km_sound sound USES platform), km_layer(km_gfx gfx EXCEPT gfx/qt)
function(km_layer target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "USES;EXCEPT")
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    foreach(inner IN LISTS arg_EXCEPT)
        list(FILTER headers EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${inner}/")
    endforeach()
    get_target_property(sources ${target} SOURCES)
    set(files)
    foreach(file IN LISTS sources headers)
        cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND files ${file})
    endforeach()
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layer)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} "-DFILES=${files}" "-DALLOWED=${folder};${arg_USES}"
                "-DREFUSED=${arg_EXCEPT}"
                -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/check_layer.cmake
        DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/check_layer.cmake
        COMMENT "Checking what ${target} includes" VERBATIM)
    add_custom_target(${target}_layer DEPENDS ${stamp})
    add_dependencies(${target} ${target}_layer)
endfunction()
