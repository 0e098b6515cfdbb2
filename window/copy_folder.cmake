# Copies the folder SOURCE to DESTINATION when it exists; a missing folder is no error.
if(EXISTS "${SOURCE}" AND IS_DIRECTORY "${SOURCE}")
  file(REMOVE_RECURSE "${DESTINATION}")
  file(COPY "${SOURCE}/" DESTINATION "${DESTINATION}")
endif()
