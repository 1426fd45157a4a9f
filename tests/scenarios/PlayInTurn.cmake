# Plays scenarios one after the other on the same data folder, each judged by its exit status,
# as a tester reusing `--data` between runs would.
# cmake -DORVELLE=program (or emulator|its options|program) -DDATA=folder -DRUNS="a.play=0|b.play=0" -P
string(REPLACE "|" ";" orvelle "${ORVELLE}")
string(REPLACE "|" ";" runs "${RUNS}")
file(REMOVE_RECURSE "${DATA}")
foreach(run ${runs})
  string(REGEX MATCH "^(.*)=([0-9]+)$" matched "${run}")
  set(scenario "${CMAKE_MATCH_1}")
  set(wanted "${CMAKE_MATCH_2}")
  execute_process(
    COMMAND ${orvelle} play "${scenario}" --data "${DATA}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status STREQUAL wanted)
    message(FATAL_ERROR "${scenario} on the reused folder exited with ${status}, wanted ${wanted}\n${out}${err}")
  endif()
endforeach()
