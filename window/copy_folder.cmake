# Copies the folder SOURCE to DESTINATION, replacing what was there.
if(NOT IS_DIRECTORY "${SOURCE}")
  message(FATAL_ERROR "no folder ${SOURCE} to copy")
endif()
file(REMOVE_RECURSE "${DESTINATION}")
file(COPY "${SOURCE}/" DESTINATION "${DESTINATION}")
