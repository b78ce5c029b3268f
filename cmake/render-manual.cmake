# Renders the manual page as plain text for the Windows archive: mandoc's
# ASCII output without its overstrikes (bold and underline), with CR LF
# line ends.
# usage: cmake -DMANDOC=mandoc -DPAGE=casegen.1 -DOUT=casegen.txt -P render-manual.cmake
execute_process(COMMAND ${MANDOC} -T ascii -O width=78 ${PAGE} OUTPUT_VARIABLE text
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "mandoc cannot render ${PAGE}")
endif()
string(ASCII 8 backspace)
string(REGEX REPLACE ".${backspace}" "" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
