# Fails unless each button that the README's table of scenes names is a node of its scene, as
# `orvelle nodes` builds that scene.
# cmake -DORVELLE=program (or emulator|its options|program) -DREADME=... -P
file(READ "${README}" text)
# One list item a line; a semicolon in the text would split a line in two.
string(REPLACE "|" ";" orvelle "${ORVELLE}")
string(REPLACE ";" "," text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(scenes 0)
foreach(line IN LISTS lines)
  # | activity | `SceneClass`... | reached by | `button`, `button` ... |
  if(NOT line MATCHES "^\\| [^|]+ \\| `([A-Za-z0-9]+)`[^|]*\\|[^|]*\\|([^|]*)\\|$")
    continue()
  endif()
  set(scene "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "`[A-Za-z0-9_]+`" buttons "${CMAKE_MATCH_2}")
  if(NOT buttons)
    continue()
  endif()
  math(EXPR scenes "${scenes} + 1")
  execute_process(COMMAND ${orvelle} nodes "${scene}" RESULT_VARIABLE status OUTPUT_VARIABLE tree
                  ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "orvelle nodes ${scene} exited with ${status}\n${err}")
  endif()
  foreach(quoted IN LISTS buttons)
    string(REPLACE "`" "" button "${quoted}")
    if(NOT tree MATCHES "\n +${button} +[a-z]+ +at ")
      message(FATAL_ERROR "the README names the button ${button} of ${scene}, which has none:\n${tree}")
    endif()
  endforeach()
endforeach()
# The title screen, the hub and the six activities.
if(scenes LESS 8)
  message(FATAL_ERROR "the README's table of scenes names the buttons of ${scenes} scenes, not 8")
endif()
