# What `make install` and `cmake --install` put in place (prefix from
# CMAKE_INSTALL_PREFIX, /usr/local by default; DESTDIR honoured): the
# program, its manual, its desktop entry and AppStream metainfo, the icons
# and the copyright and changelog files.
include(GNUInstallDirs)

set(ZEMBRIOL_APP_ID org.example.zembriol
    CACHE STRING "AppStream component id (reverse domain of the homepage); names the desktop entry")
set(ZEMBRIOL_HOMEPAGE https://zembriol.example.org
    CACHE STRING "Homepage named by the metainfo; the screenshots are its pictures/ folder")

set(dist_source ${CMAKE_SOURCE_DIR}/dist)
set(dist_build ${CMAKE_BINARY_DIR}/dist)

# The README's screen pictures, as the metainfo's screenshots.
set(ZEMBRIOL_SCREENSHOTS "")
set(screen_type default)
foreach(screen IN ITEMS "title:The title screen" "menu:The main menu" "tensile:Tensile strength"
        "elongation:Percent of elongation" "reduction:Percent of reduction of area" "farewell:The farewell screen"
        "division-by-zero:A zero area stops the program with a run-time error report")
    string(REPLACE ":" ";" parts "${screen}")
    list(GET parts 0 picture)
    list(GET parts 1 caption)
    string(APPEND ZEMBRIOL_SCREENSHOTS
        "    <screenshot type=\"${screen_type}\">\n"
        "      <caption>${caption}</caption>\n"
        "      <image type=\"source\" width=\"640\" height=\"480\">${ZEMBRIOL_HOMEPAGE}/pictures/${picture}.png</image>\n"
        "    </screenshot>\n")
    set(screen_type extra)
endforeach()
configure_file(${dist_source}/zembriol.metainfo.xml.in ${dist_build}/${ZEMBRIOL_APP_ID}.metainfo.xml @ONLY)
configure_file(${dist_source}/zembriol.1.in ${dist_build}/zembriol.1 @ONLY)

# Debian's policy wants the manual and the changelog compressed, without a
# time stamp so that every build gives the same bytes.
set(compressed ${dist_build}/zembriol.1.gz ${dist_build}/changelog.gz)
add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${dist_source}/changelog ${dist_build}/changelog
    COMMAND gzip -9nkf zembriol.1 changelog
    WORKING_DIRECTORY ${dist_build}
    DEPENDS ${dist_build}/zembriol.1 ${dist_source}/changelog
    COMMENT "Compressing the manual and the changelog")
add_custom_target(compressed_documents ALL DEPENDS ${compressed})

install(TARGETS zembriol RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window display's module, where the program looks for it: lib/zembriol/
# under the prefix, beside bin/.
install(TARGETS zembriol_window LIBRARY DESTINATION lib/zembriol)
# A stripped install (install --strip, and the package) also drops the
# compiler's identification, which the linker keeps from the C start-up files.
if(CMAKE_OBJCOPY)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            foreach(file ${CMAKE_INSTALL_BINDIR}/zembriol lib/zembriol/zembriol-window.so)
                execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file}\")
            endforeach()
        endif()")
endif()
install(FILES ${dist_build}/zembriol.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${dist_source}/zembriol.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
    RENAME ${ZEMBRIOL_APP_ID}.desktop)
install(FILES ${dist_build}/${ZEMBRIOL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS ZEMBRIOL_ICON_SIZES)
    install(FILES ${ZEMBRIOL_ICON_DIR}/hicolor/${size}x${size}/apps/zembriol.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${dist_source}/copyright ${dist_build}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
