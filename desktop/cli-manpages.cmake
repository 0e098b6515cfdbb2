# Makes rimbul-cli's manual pages with help2man: rimbul-cli(6) from the overview that
# `rimbul-cli --help` prints, and rimbul-cli-COMMAND(6) from `rimbul-cli COMMAND --help` for
# every command that the overview lists, each compressed.
#
#   cmake -DCLI=<rimbul-cli> -DHELP2MAN=<help2man> -DGZIP=<gzip> -DVERSION=<version>
#         -DEPOCH=<release date, seconds since 1970> -DOUTPUT_DIR=<pages>
#         -DWORK_DIR=<scratch folder> -P cli-manpages.cmake

# A command gone from the tool takes its page with it.
file(REMOVE_RECURSE ${OUTPUT_DIR} ${WORK_DIR})
file(MAKE_DIRECTORY ${OUTPUT_DIR} ${WORK_DIR})
# help2man dates the page by this rather than by the clock.
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})

execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE overview COMMAND_ERROR_IS_FATAL ANY)
if(NOT overview MATCHES "\n\n([^\n]+)\\.\n\nCommands:\n(([^\n]+\n)+)")
  message(FATAL_ERROR "rimbul-cli --help has no one-line description followed by its commands:\n${overview}")
endif()
set(description "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "(^|\n)  [a-z]+  +[^\n]+" lines "${CMAKE_MATCH_2}")

# Runs help2man on `program` (named as the page is), writing OUTPUT_DIR/<page>.6.gz.
function(make_page page program help_option name see_also)
  # JSON keys, option names and page names kept whole, and lines not stretched to the margin
  # (a line holding nothing but a long stretch of JSON cannot be).
  file(WRITE ${WORK_DIR}/${page}.include "[<DESCRIPTION]\n.nh\n.ad l\n[SEE ALSO]\n${see_also}\n")
  execute_process(
    COMMAND ${HELP2MAN} --no-info --section=6 --version-string=${VERSION} "--help-option=${help_option}"
            "--name=${name}" --include=${WORK_DIR}/${page}.include --output=${OUTPUT_DIR}/${page}.6 ${program}
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${GZIP} -9nf ${OUTPUT_DIR}/${page}.6 COMMAND_ERROR_IS_FATAL ANY)
endfunction()

set(command_pages)
foreach(line ${lines})
  string(REGEX MATCH "  ([a-z]+)  +([^\n]+)" _ "${line}")
  set(command ${CMAKE_MATCH_1})
  set(summary "${CMAKE_MATCH_2}")
  # help2man names a page after the program it runs: a link of the command's name to the tool.
  file(CREATE_LINK ${CLI} ${WORK_DIR}/rimbul-cli-${command} SYMBOLIC)
  make_page(rimbul-cli-${command} ${WORK_DIR}/rimbul-cli-${command} "${command} --help" "${summary}"
            ".BR rimbul\\-cli (6)")
  list(APPEND command_pages ".BR rimbul\\-cli\\-${command} (6)")
endforeach()
if(NOT command_pages)
  message(FATAL_ERROR "rimbul-cli --help lists no commands:\n${overview}")
endif()

list(APPEND command_pages ".BR rimbul (6)")
list(JOIN command_pages ",\n" see_also)
make_page(rimbul-cli ${CLI} --help "${description}" "${see_also}")
