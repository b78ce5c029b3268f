# Run by cpack for a Linux archive, once its files are installed and before
# they are packed: strips the program of its symbols and of the .comment
# section, where the compiler and the linker name themselves.
file(GLOB_RECURSE programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
list(FILTER programs INCLUDE REGEX "/bin/[^/]+$")
if(NOT programs)
  message(FATAL_ERROR "no program in ${CPACK_TEMPORARY_INSTALL_DIRECTORY} to strip")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_CASEGEN_STRIP} --strip-all --remove-section=.comment ${program}
                  RESULT_VARIABLE failed ERROR_VARIABLE said)
  if(failed)
    message(FATAL_ERROR "${CPACK_CASEGEN_STRIP} cannot strip ${program} (${failed}): ${said}")
  endif()
endforeach()
