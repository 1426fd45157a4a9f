# Plays the built-in story twice on two fresh data folders and fails unless both runs record
# the same events, once each folder's own path is set aside.
# cmake -DORVELLE=program (or emulator|its options|program) -DDATA=... -P
string(REPLACE "|" ";" orvelle "${ORVELLE}")
file(MAKE_DIRECTORY "${DATA}")
foreach(run first second)
  file(REMOVE_RECURSE "${DATA}/${run}")
  execute_process(
    COMMAND ${orvelle} play --quiet --data "${DATA}/${run}" --jsonl "${DATA}/${run}.jsonl"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${run} run exited with ${status}\n${out}${err}")
  endif()
  file(READ "${DATA}/${run}.jsonl" events)
  string(REPLACE "${DATA}/${run}" "DATA" ${run}_events "${events}")
endforeach()
if(NOT first_events STREQUAL second_events)
  message(FATAL_ERROR "two plays of the story differ: compare ${DATA}/first.jsonl and ${DATA}/second.jsonl")
endif()
