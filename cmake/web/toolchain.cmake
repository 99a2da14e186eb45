# The browser build: Debian's emscripten, found through the emcc on the PATH.
find_program(FRENTE_EMCC emcc REQUIRED)
file(REAL_PATH ${FRENTE_EMCC} emcc_path)
get_filename_component(emscripten_root ${emcc_path} DIRECTORY)
include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
set(FRENTE_WEB ON CACHE BOOL "The browser build" FORCE)
