# The icons of the hicolor theme, made at build time by tools/make_icons.cpp:
# the title screen's emblem drawn by the program's own Console on a page in
# memory, written as PNG at each size.
include(${CMAKE_CURRENT_LIST_DIR}/layout.cmake)
set(ZEMBRIOL_ICON_DIR ${CMAKE_BINARY_DIR}/icons)

add_executable(make_icons ${CMAKE_SOURCE_DIR}/tools/make_icons.cpp)
target_link_libraries(make_icons PRIVATE zb_app zb_headless)

set(icon_files)
foreach(size IN LISTS ZEMBRIOL_ICON_SIZES)
    list(APPEND icon_files ${ZEMBRIOL_ICON_DIR}/hicolor/${size}x${size}/apps/zembriol.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
    COMMAND make_icons ${ZEMBRIOL_ICON_DIR}/hicolor ${ZEMBRIOL_ICON_SIZES}
    DEPENDS make_icons
    COMMENT "Drawing the icons from the emblem")
add_custom_target(icons ALL DEPENDS ${icon_files})
