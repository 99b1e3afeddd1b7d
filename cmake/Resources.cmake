# Writes the resource list `qrc`. Each further argument is "<path inside the resource>=<file>".
function(knubo_write_qrc qrc)
  list(TRANSFORM ARGN REPLACE "^([^=]+)=(.+)$" "  <file alias=\"\\1\">\\2</file>\n")
  string(JOIN "" files ${ARGN})
  file(CONFIGURE OUTPUT "${qrc}" CONTENT "<RCC><qresource>\n${files}</qresource></RCC>\n")
endfunction()

# Sets `entries` to the files under resources/ that match the patterns, in the form that knubo_write_qrc takes.
function(knubo_glob_resources entries)
  set(root "${PROJECT_SOURCE_DIR}/resources")
  list(TRANSFORM ARGN PREPEND "${root}/")
  file(GLOB files LIST_DIRECTORIES false RELATIVE "${root}" CONFIGURE_DEPENDS ${ARGN})
  list(TRANSFORM files REPLACE "^.+$" "\\0=${root}/\\0")
  set(${entries} ${files} PARENT_SCOPE)
endfunction()

# Compiles the entries into `output`: C++ source, or with `--binary` among `options` a file to register at run time.
function(knubo_compile_resources output options)
  cmake_path(GET output STEM name)
  set(qrc "${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc")
  knubo_write_qrc("${qrc}" ${ARGN})
  list(TRANSFORM ARGN REPLACE "^[^=]+=(.+)$" "\\1" OUTPUT_VARIABLE files)
  add_custom_command(OUTPUT "${output}" DEPENDS "${qrc}" ${files}
    COMMAND Qt5::rcc ${options} --name ${name} --output "${output}" "${qrc}")
endfunction()
