# The page: index.html with its .js, .wasm and the assets in .data, into FRENTE_WEB_PAGE_DIR.
set(FRENTE_WEB_PAGE_DIR "${PROJECT_BINARY_DIR}/page" CACHE PATH "Where the page is written")
set(page ${PROJECT_SOURCE_DIR}/app/browser)
add_executable(frente app/browser/web_main.cpp)
target_link_libraries(frente PRIVATE frente_app)
frente_target_settings(frente)
set_target_properties(frente PROPERTIES OUTPUT_NAME index SUFFIX .html
                      RUNTIME_OUTPUT_DIRECTORY ${FRENTE_WEB_PAGE_DIR})
target_link_options(frente PRIVATE
  "SHELL:--shell-file ${page}/index.html"
  "SHELL:--pre-js ${page}/page.js"
  "SHELL:--pre-js ${page}/web_frames.js"
  "SHELL:--pre-js ${page}/media.js"
  "SHELL:--pre-js ${page}/film.js"
  "SHELL:--pre-js ${page}/movie_player.js"
  "SHELL:--pre-js ${page}/film_sharing.js"
  # The page's own JavaScript functions the game calls.
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/net/browser/fetch.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  $<$<CONFIG:Release>:-O2>
  # The HTML minifier of Debian's emscripten is broken.
  -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # SDL's audio and main loop call these from JavaScript.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web/library_functions.json)
set_property(TARGET frente APPEND PROPERTY LINK_DEPENDS ${page}/index.html ${page}/page.js
             ${page}/web_frames.js ${page}/media.js ${page}/film.js
             ${page}/movie_player.js ${page}/film_sharing.js
             ${PROJECT_SOURCE_DIR}/platform/net/browser/fetch.js
             ${PROJECT_SOURCE_DIR}/cmake/web/library_functions.json)
file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET frente APPEND PROPERTY LINK_DEPENDS ${assets})
# The first screen, drawn by the page before the game starts, speaks in the game's font.
set(font ${PROJECT_SOURCE_DIR}/assets/fonts/FredokaOne-Regular.ttf)
add_custom_command(TARGET frente POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${FRENTE_WEB_PAGE_DIR}/)
