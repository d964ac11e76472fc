# Where an install puts its files, below the prefix: read by the install
# rules (cmake/install.cmake) and by cmake/uninstall.cmake, which removes
# them again without a build folder. Paths as GNUInstallDirs gives them by
# default.
set(ZEMBRIOL_ICON_SIZES 16 32 48 64 128 256)

# The files an install of the component id APP_ID puts in place, in OUT.
function(zembriol_installed_files out app_id)
    set(files
        bin/zembriol
        lib/zembriol/zembriol-window.so
        share/man/man1/zembriol.1.gz
        share/applications/${app_id}.desktop
        share/metainfo/${app_id}.metainfo.xml
        share/doc/zembriol/copyright
        share/doc/zembriol/changelog.gz)
    foreach(size IN LISTS ZEMBRIOL_ICON_SIZES)
        list(APPEND files share/icons/hicolor/${size}x${size}/apps/zembriol.png)
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()
