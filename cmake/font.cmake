# The 8x16 glyphs of code page 437, made at build time from a console font of
# the distribution by tools/make_font.cpp. FullGreek-VGA16 covers the most
# of code page 437 among the VGA16 fonts; make_font draws the few it lacks.
set(ZEMBRIOL_VGA_FONT /usr/share/consolefonts/FullGreek-VGA16.psf.gz
    CACHE FILEPATH "PSF console font the glyphs are taken from")

if(EXISTS ${CMAKE_SOURCE_DIR}/tools/make_font.cpp)
    add_executable(make_font ${CMAKE_SOURCE_DIR}/tools/make_font.cpp)
    target_link_libraries(make_font PRIVATE ZLIB::ZLIB)
    target_include_directories(make_font PRIVATE ${CMAKE_SOURCE_DIR}/src)
    set(font_source ${CMAKE_BINARY_DIR}/generated/vga_font.cpp)
    add_custom_command(OUTPUT ${font_source}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
        COMMAND make_font ${ZEMBRIOL_VGA_FONT} ${font_source}
        DEPENDS make_font ${ZEMBRIOL_VGA_FONT}
        COMMENT "Making the code page 437 glyphs from ${ZEMBRIOL_VGA_FONT}")
    add_library(zb_font STATIC ${font_source})
    target_include_directories(zb_font PUBLIC ${CMAKE_SOURCE_DIR}/src)
else()
    add_library(zb_font INTERFACE)
    target_include_directories(zb_font INTERFACE ${CMAKE_SOURCE_DIR}/src)
endif()
