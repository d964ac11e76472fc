# `make package`: a Debian package of what cmake/install.cmake installs,
# under /usr. Its dependencies are computed from the binaries by
# dpkg-shlibdeps (cmake/package-depends.cmake.in), so they name the run-time
# libraries only: Depends for the program and the libpng it opens for
# pictures, Recommends for what only the window display's module needs.
set(ZEMBRIOL_MAINTAINER "The Zembriol Project <zembriol@example.com>"
    CACHE STRING "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zembriol)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT ${ZEMBRIOL_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZEMBRIOL_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZEMBRIOL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(program $<TARGET_FILE:zembriol>)
set(module $<TARGET_FILE:zembriol_window>)
get_filename_component(png_library ${PNG_LIBRARY} REALPATH)
configure_file(${CMAKE_SOURCE_DIR}/cmake/package-depends.cmake.in ${CMAKE_BINARY_DIR}/package-depends.cmake.gen @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/package-depends.cmake INPUT ${CMAKE_BINARY_DIR}/package-depends.cmake.gen)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package-depends.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "calculator for the results of a tensile test
From the readings of a tensile test, Zembriol computes the tensile
strength of a material (breaking load over area, in lb/in2), the percent
of elongation and the percent of reduction of area.
.
It shows a 640x480 16-colour page with an 80x30 text grid, as the
laboratory's original DOS program did, in a window, in a terminal, or
headless for scripted use through redirected input and output.")
include(CPack)
