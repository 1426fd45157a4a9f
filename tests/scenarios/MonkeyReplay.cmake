# A short monkey run over every scene of the game, then its replay: played again with
# `orvelle play`, the scenario it wrote leaves the very settings file the run left.
# cmake -DORVELLE=program (or emulator|its options|program) -DSEED=n -DEVENTS=n -DDATA=... -P MonkeyReplay.cmake
string(REPLACE "|" ";" orvelle "${ORVELLE}")
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(
  COMMAND ${orvelle} monkey --seed ${SEED} --events ${EVENTS} --every-scene --keep-scenario
          --data "${DATA}/monkey" --scenario "${DATA}/replay.play"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the monkey failed (status ${status})\n${out}${err}")
endif()
execute_process(
  COMMAND ${orvelle} play "${DATA}/replay.play" --quiet --data "${DATA}/replayed"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE replay_out
  ERROR_VARIABLE replay_err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the replay failed (status ${status})\n${replay_out}${replay_err}")
endif()
file(READ "${DATA}/monkey/settings.json" ran)
file(READ "${DATA}/replayed/settings.json" replayed)
if(NOT ran STREQUAL replayed)
  message(FATAL_ERROR "the replay left other settings than the run\n${ran}\n---\n${replayed}")
endif()
message(STATUS "${out}")
