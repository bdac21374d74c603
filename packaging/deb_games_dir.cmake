# Run by CPack on the staged package: Debian keeps game binaries in /usr/games. The game finds
# its data the same way from there (../share/chutewise), as games/ and bin/ are siblings.
set(usr "${CPACK_TEMPORARY_DIRECTORY}/usr")
if(NOT EXISTS "${usr}/bin/chutewise")
    message(FATAL_ERROR "No usr/bin/chutewise in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/chutewise" "${usr}/games/chutewise")
file(GLOB left "${usr}/bin/*")
if(NOT left)
    file(REMOVE_RECURSE "${usr}/bin")
endif()
