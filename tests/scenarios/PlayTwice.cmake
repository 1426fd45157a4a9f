# Plays the built-in story three times on fresh data folders and fails unless every run records
# the same events, once each folder's own path is set aside: the first without its sound track,
# the other two writing it (--audio), which changes no event and gives the same bytes twice.
# cmake -DORVELLE=... -DDATA=... -P
file(MAKE_DIRECTORY "${DATA}")
foreach(run first second third)
  file(REMOVE_RECURSE "${DATA}/${run}")
  set(sound)
  if(NOT run STREQUAL "first")
    set(sound --audio "${DATA}/${run}.wav")
  endif()
  execute_process(
    COMMAND "${ORVELLE}" play --quiet --data "${DATA}/${run}" --jsonl "${DATA}/${run}.jsonl" ${sound}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${run} run exited with ${status}\n${out}${err}")
  endif()
  file(READ "${DATA}/${run}.jsonl" events)
  string(REPLACE "${DATA}/${run}" "DATA" ${run}_events "${events}")
endforeach()
if(NOT first_events STREQUAL second_events OR NOT second_events STREQUAL third_events)
  message(FATAL_ERROR "plays of the story differ: compare ${DATA}/first.jsonl, second.jsonl and third.jsonl")
endif()
file(SIZE "${DATA}/second.wav" size)
file(SHA256 "${DATA}/second.wav" second_sound)
file(SHA256 "${DATA}/third.wav" third_sound)
if(size LESS 1000000 OR NOT second_sound STREQUAL third_sound)
  message(FATAL_ERROR "the story's sound tracks differ (or are empty): compare ${DATA}/second.wav and third.wav")
endif()
file(REMOVE "${DATA}/second.wav" "${DATA}/third.wav")
