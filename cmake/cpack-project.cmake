# Read by cpack before it packages: every file in the archives takes the
# time of the source's last commit, so that two packagings of one commit
# give the same bytes. The time is, in this order: SOURCE_DATE_EPOCH, where
# set; the commit's, as git tells it for this source tree; the one that
# git archive wrote into packaging/commit-time (export-subst). Without any
# of them, packaging stops and says why.
set(commit_time_file ${CPACK_CASEGEN_SOURCE_DIR}/packaging/commit-time)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(why "")
  find_program(CASEGEN_GIT git)
  if(NOT CASEGEN_GIT)
    set(why "no git to ask")
  else()
    # Only the repository whose top is this source tree: an export
    # unpacked inside another repository is not that one's.
    execute_process(COMMAND ${CASEGEN_GIT} rev-parse --show-toplevel
                    WORKING_DIRECTORY ${CPACK_CASEGEN_SOURCE_DIR} RESULT_VARIABLE failed
                    OUTPUT_VARIABLE top ERROR_VARIABLE said OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT failed)
      file(REAL_PATH "${top}" top)
      file(REAL_PATH "${CPACK_CASEGEN_SOURCE_DIR}" source)
      if(NOT top STREQUAL source)
        set(failed 1)
        set(said "the source tree is not a git checkout of its own")
      endif()
    endif()
    if(NOT failed)
      execute_process(COMMAND ${CASEGEN_GIT} log -1 --format=%ct
                      WORKING_DIRECTORY ${CPACK_CASEGEN_SOURCE_DIR} RESULT_VARIABLE failed
                      OUTPUT_VARIABLE time ERROR_VARIABLE said OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
    if(NOT failed AND time MATCHES "^[0-9]+$")
      set(ENV{SOURCE_DATE_EPOCH} ${time})
    else()
      string(REGEX REPLACE "\n.*" "" said "${said}")
      set(why "git cannot tell the commit's time (${said})")
    endif()
  endif()
  if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND EXISTS ${commit_time_file})
    file(STRINGS ${commit_time_file} time LIMIT_COUNT 1)
    if(time MATCHES "^[0-9]+$")
      set(ENV{SOURCE_DATE_EPOCH} ${time})
    else()
      string(APPEND why ", and packaging/commit-time holds no time (git archive fills it in)")
    endif()
  endif()
  if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    message(FATAL_ERROR
            "casegen: no time for the archives' files: SOURCE_DATE_EPOCH is not set, ${why}. "
            "Set SOURCE_DATE_EPOCH to the commit's time in seconds since 1970 "
            "(git log -1 --format=%ct, where git can read the checkout), or make the "
            "source with git archive.")
  endif()
endif()

# The Debian package installs under /usr, and takes Debian's forms of the
# documentation just before it is packed.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  list(APPEND CPACK_PRE_BUILD_SCRIPTS ${CPACK_CASEGEN_SOURCE_DIR}/cmake/cpack-deb.cmake)
endif()
