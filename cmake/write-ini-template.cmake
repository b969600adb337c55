# Writes an ini template that the program copies into a new data folder:
# UTF-16LE with a byte-order mark and CR LF line ends, the form in which the
# system's private-profile functions keep a file in Unicode.
#   cmake -DSOURCE=<file> -DOUTPUT=<file> [-DRAW_STRING=<delimiter>] -P write-ini-template.cmake
# With RAW_STRING the text is the raw string literal u R"<delimiter>( ... )<delimiter>"
# of SOURCE (the built-in text the program itself compiles in); without it,
# SOURCE is the template's UTF-8 text.
cmake_minimum_required(VERSION 3.25)

file(READ "${SOURCE}" text)
if(DEFINED RAW_STRING)
  set(opening "uR\"${RAW_STRING}(")
  set(closing ")${RAW_STRING}\"")
  string(FIND "${text}" "${opening}" first)
  string(FIND "${text}" "${closing}" last REVERSE)
  if(first EQUAL -1 OR last EQUAL -1)
    message(FATAL_ERROR "${SOURCE} holds no raw string ${opening}...${closing}")
  endif()
  string(LENGTH "${opening}" skip)
  math(EXPR first "${first} + ${skip}")
  math(EXPR length "${last} - ${first}")
  string(SUBSTRING "${text}" ${first} ${length} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
# U+FEFF in UTF-8; the conversion turns it into the bytes FF FE.
string(ASCII 239 187 191 byteOrderMark)
file(WRITE "${OUTPUT}.utf8" "${byteOrderMark}${text}")
execute_process(COMMAND iconv -f UTF-8 -t UTF-16LE "${OUTPUT}.utf8"
                OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
file(REMOVE "${OUTPUT}.utf8")
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "iconv could not convert ${SOURCE}")
endif()
