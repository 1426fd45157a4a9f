# Turns the built-in story into a C++ source: cmake -DINPUT=story.play -DOUTPUT=StoryText.cpp -P
file(READ "${INPUT}" text)
set(delimiter "orvelle_story")
string(FIND "${text}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw-string delimiter )${delimiter}\"")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; edit that file instead.\n"
  "#include \"Story.hpp\"\n\n"
  "namespace orvelle {\n\n"
  "std::string_view builtInStory() {\n"
  "    return R\"${delimiter}(${text})${delimiter}\";\n"
  "}\n\n"
  "}  // namespace orvelle\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
