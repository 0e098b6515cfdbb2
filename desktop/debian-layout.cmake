# Run by CPack between installing the tree into its staging folder and packing it: what
# Debian asks of a game's package and a plain install does not have. The programs go from
# bin/ to games/, where Debian keeps games; the package's changelog joins the copyright, and
# lintian's overrides, each with its reason, go where lintian looks for them.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT IS_DIRECTORY ${usr}/${CPACK_RIMBUL_BINDIR})
  message(FATAL_ERROR "no ${CPACK_RIMBUL_BINDIR}/ in the staged install ${usr}")
endif()
file(GLOB programs RELATIVE ${usr}/${CPACK_RIMBUL_BINDIR} ${usr}/${CPACK_RIMBUL_BINDIR}/*)
file(MAKE_DIRECTORY ${usr}/games)
foreach(program ${programs})
  file(RENAME ${usr}/${CPACK_RIMBUL_BINDIR}/${program} ${usr}/games/${program})
endforeach()
file(REMOVE_RECURSE ${usr}/${CPACK_RIMBUL_BINDIR})
file(COPY ${CPACK_RIMBUL_CHANGELOG} DESTINATION ${usr}/share/doc/rimbul)
file(MAKE_DIRECTORY ${usr}/share/lintian/overrides)
file(COPY_FILE ${CPACK_RIMBUL_LINTIAN_OVERRIDES} ${usr}/share/lintian/overrides/rimbul)
