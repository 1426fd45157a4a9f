# Runs the built `orvelle` with the given arguments and judges it by its exit status and,
# when EXPECT_OUTPUT is given, by a pattern its output (standard and error) must match.
# cmake -DORVELLE=program (or emulator|its options|program) -DARGS="play|--screen|1x1"
#       -DEXPECT_STATUS=n [-DEXPECT_OUTPUT=regex]
#       [-DINPUT=file for standard input] [-DWORK=folder to run in, made fresh]
#       [-DEXPECT_FILE=file it writes (in WORK) -DEXPECT_FILE_CONTENT=regex of its text] -P
string(REPLACE "|" ";" orvelle "${ORVELLE}")
string(REPLACE "|" ";" args "${ARGS}")
set(input_option)
if(INPUT)
  set(input_option INPUT_FILE "${INPUT}")
endif()
set(work_option)
if(WORK)
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}")
  set(work_option WORKING_DIRECTORY "${WORK}")
endif()
execute_process(
  COMMAND ${orvelle} ${args}
  ${input_option}
  ${work_option}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
set(output "${out}${err}")
if(NOT status STREQUAL EXPECT_STATUS)
  message(FATAL_ERROR "orvelle ${args}: exit status ${status}, wanted ${EXPECT_STATUS}\n${output}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT output MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "orvelle ${args}: the output does not match '${EXPECT_OUTPUT}'\n${output}")
endif()
if(DEFINED EXPECT_FILE)
  if(NOT EXISTS "${WORK}/${EXPECT_FILE}")
    message(FATAL_ERROR "orvelle ${args}: wrote no ${EXPECT_FILE}\n${output}")
  endif()
  file(READ "${WORK}/${EXPECT_FILE}" written)
  if(NOT written MATCHES "${EXPECT_FILE_CONTENT}")
    message(FATAL_ERROR "orvelle ${args}: ${EXPECT_FILE} does not match '${EXPECT_FILE_CONTENT}'\n${written}")
  endif()
endif()
