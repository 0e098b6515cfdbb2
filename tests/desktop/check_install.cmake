# Installs the build into a scratch prefix and checks what the desktop needs of it: the
# game, its themes and manuals in the data folder where the game looks for them, the desktop
# entry naming the installed program and icon, the metainfo, the game files' MIME type, the
# icons; rimbul-cli; and a manual page for each program, each of rimbul-cli's commands and
# the game file's format, which man shows without a warning.
#
#   cmake -DBUILD=<build folder> -DPREFIX=<scratch prefix> -DSOURCE=<source folder>
#         -DPROGRAM_DIR=<folder of the built program> -DAPP_ID=<desktop id>
#         -DDATA_FROM_PROGRAM=<data folder relative to the installed program's folder>
#         -P check_install.cmake

file(REMOVE_RECURSE ${PREFIX})

# Manuals beside the program are installed with it. Where the build made none, a stand-in
# lies there for the install only.
set(standins)
foreach(manual CaraBermain.pdf HowToPlay2.pdf)
  if(NOT EXISTS ${PROGRAM_DIR}/${manual})
    file(WRITE ${PROGRAM_DIR}/${manual} "%PDF-1.4 stand-in\n")
    list(APPEND standins ${PROGRAM_DIR}/${manual})
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(standins)
  file(REMOVE ${standins})
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

get_filename_component(data ${PREFIX}/bin/${DATA_FROM_PROGRAM} ABSOLUTE)
set(expected
    bin/rimbul
    bin/rimbul-cli
    share/man/man6/rimbul.6.gz
    share/man/man6/rimbul-cli.6.gz
    share/man/man5/rimbul-game.5.gz
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/mime/packages/${APP_ID}.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/doc/rimbul/copyright)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
set(missing)
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    list(APPEND missing ${file})
  endif()
endforeach()
# The program looks in the data folder for its themes and manuals.
file(GLOB themes RELATIVE ${SOURCE}/Themes ${SOURCE}/Themes/*)
set(data_files CaraBermain.pdf HowToPlay2.pdf)
foreach(theme ${themes})
  list(APPEND data_files Themes/${theme})
endforeach()
foreach(file ${data_files})
  if(NOT EXISTS ${data}/${file})
    list(APPEND missing "${data}/${file}")
  endif()
endforeach()
if(NOT themes)
  list(APPEND missing "the themes of ${SOURCE}/Themes")
endif()

# The menu entry starts the installed program and shows the installed icon.
file(STRINGS ${PREFIX}/share/applications/${APP_ID}.desktop exec REGEX "^Exec=")
file(STRINGS ${PREFIX}/share/applications/${APP_ID}.desktop icon REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" program "${exec}")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")
if(NOT EXISTS ${PREFIX}/bin/${program})
  list(APPEND missing "bin/${program}, named by the desktop entry's Exec")
endif()
if(NOT icon STREQUAL APP_ID)
  list(APPEND missing "an icon named ${APP_ID} in the desktop entry (it names \"${icon}\")")
endif()

# A page for each command that the installed rimbul-cli lists.
execute_process(COMMAND ${PREFIX}/bin/rimbul-cli --help RESULT_VARIABLE result OUTPUT_VARIABLE overview)
if(NOT result EQUAL 0 OR NOT overview MATCHES "\nCommands:\n(([^\n]+\n)+)")
  list(APPEND missing "bin/rimbul-cli that lists its commands (status ${result}):\n${overview}")
else()
  # Whole lines: a match begins at the start of a line.
  string(REGEX MATCHALL "(^|\n)  [a-z]+  [^\n]*" lines "${CMAKE_MATCH_1}")
  foreach(line ${lines})
    string(REGEX MATCH "[a-z]+" command "${line}")
    if(NOT EXISTS ${PREFIX}/share/man/man6/rimbul-cli-${command}.6.gz)
      list(APPEND missing share/man/man6/rimbul-cli-${command}.6.gz)
    endif()
  endforeach()
endif()

if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "missing from the install:\n  ${missing}")
endif()

# Every page as man shows it in 80 columns, with groff's warnings on (as Debian's lintian
# reads them): no warning, and the title names the page in its section.
set(faults)
file(GLOB pages ${PREFIX}/share/man/man5/* ${PREFIX}/share/man/man6/*)
foreach(page ${pages})
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE "^.*\\.([0-9])\\.gz$" "\\1" section "${name}")
  string(REGEX REPLACE "\\.[0-9]\\.gz$" "" name "${name}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 ${page}
                  RESULT_VARIABLE result OUTPUT_VARIABLE shown ERROR_VARIABLE warnings)
  string(TOUPPER "${name}(${section})" title)
  string(FIND "${shown}" "${title}" at)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "" OR NOT at EQUAL 0)
    list(APPEND faults "${name}.${section}.gz: status ${result}, title at ${at}, warnings:\n${warnings}")
  endif()
endforeach()
list(LENGTH pages page_count)
if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "manual pages that man does not show cleanly:\n  ${faults}")
endif()
message(STATUS "installed into ${PREFIX}: all there, ${page_count} manual pages shown cleanly")
