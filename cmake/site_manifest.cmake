# cmake -DOUT=<sounds.json> -DEFFECTS=<a.wav;...> -DPIECES=<x.mid;...>
#       -DFRAMES_DIR=<folder of x.frames> -P site_manifest.cmake
# The site's list of sounds: each effect's file, each piece's rendering and
# its length in frames at 44.1 kHz.
set(json "{\n  \"rate\": 44100,\n  \"effects\": {")
set(sep "")
foreach(effect IN LISTS EFFECTS)
    get_filename_component(name ${effect} NAME)
    string(APPEND json "${sep}\n    \"${name}\": \"snd/${name}\"")
    set(sep ",")
endforeach()
string(APPEND json "\n  },\n  \"music\": {")
set(sep "")
foreach(piece IN LISTS PIECES)
    get_filename_component(name ${piece} NAME)
    get_filename_component(stem ${piece} NAME_WE)
    file(READ ${FRAMES_DIR}/${stem}.frames frames)
    string(STRIP "${frames}" frames)
    string(APPEND json "${sep}\n    \"${name}\": {\"file\": \"snd/${stem}.ogg\", \"frames\": ${frames}}")
    set(sep ",")
endforeach()
string(APPEND json "\n  }\n}\n")
file(WRITE ${OUT} "${json}")
