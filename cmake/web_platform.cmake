# The browser build's page and platform pieces, included by the top-level CMakeLists.txt once the program's target
# exists (EMSCRIPTEN only): the page (packaging/web/shell.html as index.html), the profile in IndexedDB
# (packaging/web/profile_storage.js), and the SVG art drawn once at build time for the browser, which has no librsvg.

# The page: a portrait canvas scaled to the window, a loading line, the address's options (packaging/web/shell.html).
set(CROWD_WEB_PAGE ${CMAKE_SOURCE_DIR}/packaging/web/shell.html)
set_property(TARGET crowd APPEND PROPERTY LINK_DEPENDS ${CROWD_WEB_PAGE})  # copied after each link

# The profile lives in IndexedDB through IDBFS; the script mounts it, reads it back before main and owns it for one
# tab. ccall: the script tells the program of a failed copy.
target_link_options(crowd PRIVATE -lidbfs.js "--pre-js=${CMAKE_SOURCE_DIR}/packaging/web/profile_storage.js"
  "-sEXPORTED_RUNTIME_METHODS=['ccall']")
set_property(TARGET crowd APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/web/profile_storage.js)
# SDL's sound calls the page's helper that starts the AudioContext on the first touch, click or key (browsers keep
# sound off until then); the helpers its JavaScript calls are linked in as Emscripten's own SDL port links them (the
# list is in a file: a "$" does not pass through CMake and make unharmed).
target_link_options(crowd PRIVATE "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/packaging/web/library_functions.json")

# The UI art: every SVG of the resources drawn with the desktop's librsvg (rsvg-convert), its longer side 512 pixels,
# into "<file>.svg.png" beside it in the data package; engine/ui/web/svg_rasterizer.cpp scales it to the size shown.
target_include_directories(crowd_engine_ui SYSTEM PRIVATE ${CROWD_STB_INCLUDE})
find_program(CROWD_RSVG_CONVERT rsvg-convert)
if(NOT CROWD_RSVG_CONVERT)
  message(FATAL_ERROR "The browser build draws its SVG art with rsvg-convert, which is missing "
                      "(apt-get install librsvg2-bin)")
endif()
set(CROWD_WEB_ART ${CMAKE_BINARY_DIR}/web_art)
file(GLOB_RECURSE crowd_svgs CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/resources ${CMAKE_SOURCE_DIR}/resources/*.svg)
set(crowd_pngs "")
foreach(svg ${crowd_svgs})
  set(png ${CROWD_WEB_ART}/${svg}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -DRSVG_CONVERT=${CROWD_RSVG_CONVERT} -DSVG=${CMAKE_SOURCE_DIR}/resources/${svg} -DPNG=${png}
            -DSIDE=512 -P ${CMAKE_SOURCE_DIR}/cmake/web_draw_svg.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/${svg} ${CMAKE_SOURCE_DIR}/cmake/web_draw_svg.cmake
    COMMENT "The browser's picture of ${svg}" VERBATIM)
  list(APPEND crowd_pngs ${png})
endforeach()
add_custom_target(crowd_web_art DEPENDS ${crowd_pngs})
add_dependencies(crowd crowd_web_art)
target_link_options(crowd PRIVATE "--preload-file=${CROWD_WEB_ART}@/resources")
set_property(TARGET crowd APPEND PROPERTY LINK_DEPENDS ${crowd_pngs})
