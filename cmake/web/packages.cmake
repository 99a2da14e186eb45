# The outside packages of the browser build: the libraries scripts/web-libs built from Debian's
# sources into FRENTE_WEB_LIBS, linked by path (a -lSDL2 would make emscripten reach for its own
# download of SDL), under the names the native build's packages have.
set(FRENTE_WEB_LIBS "${PROJECT_SOURCE_DIR}/build/web-libs/prefix" CACHE PATH
    "Where scripts/web-libs put the browser build's libraries")
set(libs ${FRENTE_WEB_LIBS}/lib)
if(NOT EXISTS ${libs}/libSDL2.a)
  message(FATAL_ERROR "No browser libraries in ${FRENTE_WEB_LIBS}: run scripts/web-libs")
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${FRENTE_WEB_LIBS}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${libs}/libSDL2_image.a ${libs}/libSDL2_ttf.a
                      ${libs}/libfreetype.a ${libs}/libSDL2.a)
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE ${libs}/libSDL2_mixer.a PkgConfig::SDL2)
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE ${FRENTE_WEB_LIBS}/include)
target_link_libraries(SQLite::SQLite3 INTERFACE ${libs}/libsqlite3.a)

# nlohmann's JSON is headers only: the machine's own, seen through a folder that holds nothing
# else, so no other header of the machine leaks into the browser build.
find_path(FRENTE_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
set(json_root ${PROJECT_BINARY_DIR}/include/web-json)
file(MAKE_DIRECTORY ${json_root})
if(NOT IS_SYMLINK ${json_root}/nlohmann)
  file(CREATE_LINK ${FRENTE_NLOHMANN_INCLUDE}/nlohmann ${json_root}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${json_root})
add_library(Threads::Threads INTERFACE IMPORTED)  # no threads in the page

# Exceptions as in the native build; <coroutine> through the shim.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)

# The native build's sources that reach FFmpeg, GIO, libcurl, WPE WebKit, threads or dlopen.
set(FRENTE_NATIVE_ONLY_SOURCES
    "^platform/media/(camera|portal_share_sheet|libav_library|media_file|movie_decoder|mp4_writer|recorder_pipeline|system_cameras|halve_picture|mp4_recorder|tone_microphone)\\.cpp$|^platform/core/library_table\\.cpp$|^platform/net/http_client\\.cpp$|^platform/web/(web_engine|web_page|web_process_guard)\\.cpp$")
add_compile_options(-Wno-deprecated-experimental-coroutine)  # the shim above
