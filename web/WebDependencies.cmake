# The libraries of the browser build, as header-only targets over copies of Debian's headers:
# each target sees its own library's folder, never the rest of /usr/include (whose C library
# headers are not the browser's).
set(web_headers ${PROJECT_BINARY_DIR}/headers)

# A folder holding links to the named entries of /usr/include, as an include folder.
function(web_header_copy target folder)
  set(root ${web_headers}/${folder})
  file(MAKE_DIRECTORY ${root})
  foreach(entry ${ARGN})
    if(NOT EXISTS /usr/include/${entry})
      message(FATAL_ERROR "/usr/include/${entry} is missing: scripts/install-deps installs it")
    endif()
    file(CREATE_LINK /usr/include/${entry} ${root}/${entry} SYMBOLIC)
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${root})
endfunction()

web_header_copy(nlohmann_json::nlohmann_json json nlohmann)
web_header_copy(fmt::fmt fmt fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
web_header_copy(stb::image stb stb)
web_header_copy(rapidxml::rapidxml rapidxml rapidxml)
