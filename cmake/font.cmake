# The 8x16 glyphs of code page 437, made at build time from a console font of
# the distribution by tools/make_font.cpp.
set(ZEMBRIOL_CONSOLE_FONT /usr/share/consolefonts/Uni2-VGA16.psf.gz
    CACHE FILEPATH "PSF console font the glyphs are taken from")

if(EXISTS ${CMAKE_SOURCE_DIR}/tools/make_font.cpp)
    add_executable(make_font ${CMAKE_SOURCE_DIR}/tools/make_font.cpp)
    target_link_libraries(make_font PRIVATE ZLIB::ZLIB)
    set(font_source ${CMAKE_BINARY_DIR}/generated/vga_font.cpp)
    add_custom_command(OUTPUT ${font_source}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
        COMMAND make_font ${ZEMBRIOL_CONSOLE_FONT} ${font_source}
        DEPENDS make_font ${ZEMBRIOL_CONSOLE_FONT}
        COMMENT "Making the code page 437 glyphs from ${ZEMBRIOL_CONSOLE_FONT}")
    add_library(zb_font STATIC ${font_source})
    target_include_directories(zb_font PUBLIC ${CMAKE_SOURCE_DIR}/src)
else()
    add_library(zb_font INTERFACE)
    target_include_directories(zb_font INTERFACE ${CMAKE_SOURCE_DIR}/src)
endif()
