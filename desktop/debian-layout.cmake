# Run by CPack between installing the tree into its staging folder and packing it: what
# Debian asks of a game's package and a plain install does not have. The programs go from
# bin/ to games/, where Debian keeps games, and the package's changelog joins the copyright.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT IS_DIRECTORY ${usr}/${CPACK_RIMBUL_BINDIR})
  message(FATAL_ERROR "no ${CPACK_RIMBUL_BINDIR}/ in the staged install ${usr}")
endif()
file(GLOB programs RELATIVE ${usr}/${CPACK_RIMBUL_BINDIR} ${usr}/${CPACK_RIMBUL_BINDIR}/*)
file(MAKE_DIRECTORY ${usr}/games)
foreach(program ${programs})
  file(RENAME ${usr}/${CPACK_RIMBUL_BINDIR}/${program} ${usr}/games/${program})
endforeach()
file(REMOVE ${usr}/${CPACK_RIMBUL_BINDIR})
file(COPY ${CPACK_RIMBUL_CHANGELOG} DESTINATION ${usr}/share/doc/rimbul)
