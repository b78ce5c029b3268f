# Read by cpack before it packages: the files in the archive take the time
# of the source's last commit, so that two packagings of one commit give the
# same bytes. A SOURCE_DATE_EPOCH already set is kept; outside a git clone
# the files keep their own times.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_program(CASEGEN_GIT git)
  if(CASEGEN_GIT)
    execute_process(
      COMMAND ${CASEGEN_GIT} log -1 --format=%ct
      WORKING_DIRECTORY ${CPACK_CASEGEN_SOURCE_DIR}
      OUTPUT_VARIABLE casegen_commit_time
      OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET)
    if(casegen_commit_time MATCHES "^[0-9]+$")
      set(ENV{SOURCE_DATE_EPOCH} ${casegen_commit_time})
    endif()
  endif()
endif()

# The Debian package installs under /usr, and takes Debian's forms of the
# documentation just before it is packed.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_PRE_BUILD_SCRIPTS ${CPACK_CASEGEN_SOURCE_DIR}/cmake/cpack-deb.cmake)
endif()
