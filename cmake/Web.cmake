# The WebAssembly build (cmake/toolchains/emscripten.cmake). Every program is
# a node program (the tests, the tools) unless its target sets the property
# KM_WEB_PAGE: node programs see the host's files as they are, grow their
# memory as they need, and end with main's status.
set(km_node_program "$<NOT:$<BOOL:$<TARGET_PROPERTY:KM_WEB_PAGE>>>")
add_link_options(
    -sALLOW_MEMORY_GROWTH=1
    "$<${km_node_program}:-sNODERAWFS=1>"
    "$<${km_node_program}:-sEXIT_RUNTIME=1>"
    # node 18 and later have fetch, which the loader would take for the
    # .wasm beside the program and fail: compiled at once from the file.
    "$<${km_node_program}:-sWASM_ASYNC_COMPILATION=0>")
