# Plays one scenario with the built `orvelle` on a fresh data folder and judges the run by its
# exit status and, when EXPECT_OUTPUT is given, by a pattern its output must match.
# cmake -DORVELLE=... -DSCENARIO=... -DDATA=... -DEXPECT_STATUS=n [-DEXPECT_OUTPUT=regex] -P
file(REMOVE_RECURSE "${DATA}")
set(command "${ORVELLE}" play)
if(SCENARIO)
  list(APPEND command "${SCENARIO}")
endif()
execute_process(
  COMMAND ${command} --data "${DATA}" --jsonl "${DATA}.jsonl"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
set(output "${out}${err}")
if(NOT status STREQUAL EXPECT_STATUS)
  message(FATAL_ERROR "exit status ${status}, wanted ${EXPECT_STATUS}\n${output}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT output MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "the output does not match '${EXPECT_OUTPUT}'\n${output}")
endif()
