# cmake -DRENDER=<kestrel-mazes-render-music> -DOGGENC=<oggenc> -DPIECE=<x.mid>
#       -DOUT=<x.ogg> -DFRAMES=<x.frames> -P render_piece.cmake
# Renders a piece as the game plays it, encodes it to Ogg Vorbis and keeps
# beside it the piece's length in frames (where the music loop sees it end;
# the file goes on with what rings after it).
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
set(wav ${OUT}.wav)
execute_process(COMMAND ${RENDER} ${PIECE} ${wav}
    OUTPUT_VARIABLE frames OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT frames MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${RENDER} could not render ${PIECE} (${status})")
endif()
execute_process(COMMAND ${OGGENC} --quiet --quality 4 --output ${OUT} ${wav} RESULT_VARIABLE status)
file(REMOVE ${wav})
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OGGENC} could not encode ${PIECE} (${status})")
endif()
file(WRITE ${FRAMES} "${frames}\n")
