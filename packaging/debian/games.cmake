# Run by CPack between installing into its staging folder and packing it: Debian keeps the programs of
# games in /usr/games (on every user's PATH), where `cmake --install` puts ours in bin/.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
if(NOT EXISTS "${staged}/bin/yewcrest")
  message(FATAL_ERROR "no usr/bin/yewcrest in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
file(MAKE_DIRECTORY "${staged}/games")
file(RENAME "${staged}/bin/yewcrest" "${staged}/games/yewcrest")
file(REMOVE_RECURSE "${staged}/bin")
