# The manual pages, in section 6 with the games: the game's written by hand, rimbul-cli's
# made by help2man from the tool's own --help texts whenever the tool is built, so that they
# cannot drift from it; and the game file's format, by hand, in section 5 with the file
# formats. Installed compressed, as Debian has them.
find_program(RIMBUL_HELP2MAN help2man REQUIRED)
find_program(RIMBUL_GZIP gzip REQUIRED)
set(man_dir ${CMAKE_CURRENT_BINARY_DIR}/man)
# Pages dated by the release, not by the day of the build.
execute_process(COMMAND date -u -d ${RIMBUL_RELEASE_DATE} +%s OUTPUT_VARIABLE release_epoch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

add_custom_command(
  OUTPUT ${man_dir}/cli.stamp
  COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:rimbul-cli> -DHELP2MAN=${RIMBUL_HELP2MAN} -DGZIP=${RIMBUL_GZIP}
          -DVERSION=${PROJECT_VERSION} -DEPOCH=${release_epoch} -DOUTPUT_DIR=${man_dir}/cli
          -DWORK_DIR=${man_dir}/cli-names -P ${CMAKE_CURRENT_SOURCE_DIR}/cli-manpages.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${man_dir}/cli.stamp
  DEPENDS rimbul-cli ${CMAKE_CURRENT_SOURCE_DIR}/cli-manpages.cmake
  COMMENT "Making rimbul-cli's manual pages from its --help texts"
  VERBATIM)
add_custom_target(rimbul_cli_manpages ALL DEPENDS ${man_dir}/cli.stamp)
install(DIRECTORY ${man_dir}/cli/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

if(RIMBUL_GUI)
  configure_file(rimbul.6 ${man_dir}/game/rimbul.6 @ONLY)
  add_custom_command(
    OUTPUT ${man_dir}/game/rimbul.6.gz
    COMMAND ${RIMBUL_GZIP} -9nkf ${man_dir}/game/rimbul.6
    DEPENDS ${man_dir}/game/rimbul.6
    VERBATIM)
  add_custom_target(rimbul_manpage ALL DEPENDS ${man_dir}/game/rimbul.6.gz)
  install(FILES ${man_dir}/game/rimbul.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# Both programs keep games in this format, so its page comes with either.
configure_file(rimbul-game.5 ${man_dir}/formats/rimbul-game.5 @ONLY)
add_custom_command(
  OUTPUT ${man_dir}/formats/rimbul-game.5.gz
  COMMAND ${RIMBUL_GZIP} -9nkf ${man_dir}/formats/rimbul-game.5
  DEPENDS ${man_dir}/formats/rimbul-game.5
  VERBATIM)
add_custom_target(rimbul_format_manpage ALL DEPENDS ${man_dir}/formats/rimbul-game.5.gz)
install(FILES ${man_dir}/formats/rimbul-game.5.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
