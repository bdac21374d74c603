# Install rules and the Debian package. The binary goes to bin/, the game's data to
# share/chutewise/; the game finds that folder from its own place, so any prefix works.
include(GNUInstallDirs)

set(CHUTEWISE_APP_ID io.github.chutewise.Chutewise)
set(CHUTEWISE_RELEASE_DATE 2026-12-16)
set(CHUTEWISE_HOMEPAGE "https://chutewise.github.io" CACHE STRING "Home page in the package and metainfo")
set(CHUTEWISE_SCREENSHOT_BASE "${CHUTEWISE_HOMEPAGE}/screenshots"
    CACHE STRING "Where the metainfo's screenshots are published")
set(CHUTEWISE_MAINTAINER "Chutewise developers <chutewise@example.org>"
    CACHE STRING "Maintainer of the Debian package")
option(CHUTEWISE_LINK_FONT "Install ARIBLK.TTF as a link to GAME_FONT_SOURCE, not a copy" ON)

set(CHUTEWISE_DATA_DIR ${CMAKE_INSTALL_DATADIR}/chutewise)
file(RELATIVE_PATH CHUTEWISE_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/chutewise)
target_compile_definitions(chutewise_shell PRIVATE CHUTEWISE_VERSION="${PROJECT_VERSION}"
                                                   CHUTEWISE_DATA_FROM_BIN="${CHUTEWISE_DATA_FROM_BIN}")

# Texts that carry the version and the date.
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
execute_process(COMMAND date -u -R -d "${CHUTEWISE_RELEASE_DATE}"
                OUTPUT_VARIABLE CHUTEWISE_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${CHUTEWISE_APP_ID}.metainfo.xml.in
               ${PACKAGING_OUT}/${CHUTEWISE_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/chutewise.6.in ${PACKAGING_OUT}/chutewise.6 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${PACKAGING_OUT}/changelog @ONLY)
# Debian wants manual pages and changelogs compressed, without a timestamp in the gzip header.
foreach(text chutewise.6 changelog)
    add_custom_command(OUTPUT ${PACKAGING_OUT}/${text}.gz
                       COMMAND gzip -9nkf ${PACKAGING_OUT}/${text}
                       DEPENDS ${PACKAGING_OUT}/${text})
endforeach()
add_custom_target(packaging_texts ALL
                  DEPENDS ${PACKAGING_OUT}/chutewise.6.gz ${PACKAGING_OUT}/changelog.gz)

install(TARGETS chutewise RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The icons go with the data too: the game sets them on its window from there.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/img ${CMAKE_SOURCE_DIR}/sounds ${CMAKE_SOURCE_DIR}/icons
                  ${CMAKE_SOURCE_DIR}/demo
        DESTINATION ${CHUTEWISE_DATA_DIR})
if(CHUTEWISE_LINK_FONT)
    # Relative when the font lies under the same prefix (as in the package), absolute otherwise.
    install(CODE "
        set(link_dir \"\${CMAKE_INSTALL_PREFIX}/${CHUTEWISE_DATA_DIR}\")
        set(target \"${GAME_FONT_SOURCE}\")
        string(FIND \"\${target}\" \"\${CMAKE_INSTALL_PREFIX}/\" at)
        if(at EQUAL 0)
            file(RELATIVE_PATH target \"\${link_dir}\" \"\${target}\")
        endif()
        set(link \"\$ENV{DESTDIR}\${link_dir}/ARIBLK.TTF\")
        message(STATUS \"Installing: \${link} -> \${target}\")
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${link_dir}\")
        file(CREATE_LINK \"\${target}\" \"\${link}\" SYMBOLIC)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${link}\")
    ")
else()
    install(FILES ${GAME_FONT_SOURCE} DESTINATION ${CHUTEWISE_DATA_DIR} RENAME ARIBLK.TTF)
endif()

install(FILES ${CMAKE_CURRENT_LIST_DIR}/${CHUTEWISE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_OUT}/${CHUTEWISE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/icons/chutewise-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${CHUTEWISE_APP_ID}.png)
endforeach()
install(FILES ${PACKAGING_OUT}/chutewise.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/chutewise)

# `make package`: a .deb for Debian and its derivatives.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chutewise)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${CHUTEWISE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CHUTEWISE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CHUTEWISE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CHUTEWISE_LINK_FONT)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "steer falling mail into the right bins
Chutewise is a small arcade game about sorting mail. Letters, airmail and
parcels drop in from the top of the screen and tumble down under a simple
physics. With the mouse you switch the ramps of a fixed grid on and off, so
that each piece slides into the bin of its own kind. New pieces come faster
and faster; a piece in the wrong place costs one of ten lives.")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_games_dir.cmake)
include(CPack)
