# One function for each kind of target. Each takes the sources of the calling folder, and as further arguments
# the libraries to link.

# The installation folder, laid out by the build: programs, libraries, addons/, resources/ and mui/.
set(KNUBO_STAGE "${PROJECT_BINARY_DIR}/knubo")
add_custom_target(knubo_stage ALL)

add_library(knubo_base INTERFACE)
target_include_directories(knubo_base INTERFACE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/platform")
target_link_libraries(knubo_base INTERFACE Qt5::Widgets Threads::Threads)

file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/pch.cpp" CONTENT "")
add_library(knubo_pch OBJECT "${PROJECT_BINARY_DIR}/pch.cpp")
set_target_properties(knubo_pch PROPERTIES AUTOMOC OFF)
target_link_libraries(knubo_pch PRIVATE knubo_base)
target_precompile_headers(knubo_pch PRIVATE
  <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>
  <algorithm> <chrono> <functional> <map> <memory> <optional> <sstream> <string> <vector>)

# The header's bytes differ from one compilation to the next. The cache reads this stand-in for them instead; the
# headers inside it are covered by the versions.
file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/CMakeFiles/knubo_pch.dir/cmake_pch.hxx.gch.sum" CONTENT
  "${Qt5_VERSION} ${CMAKE_CXX_COMPILER_VERSION} $<CONFIG> $<TARGET_PROPERTY:knubo_pch,PRECOMPILE_HEADERS>\n")

function(knubo_folder_sources target)
  file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h *.qrc)
  target_sources(${target} PRIVATE ${sources})
  target_link_libraries(${target} PUBLIC knubo_base ${ARGN})
  target_precompile_headers(${target} REUSE_FROM knubo_pch)

  # moc runs again only when a file that it knows changes, and would overlook a new one.
  if(NOT "${sources}" STREQUAL "${KNUBO_SOURCES_${target}}")
    set(KNUBO_SOURCES_${target} "${sources}" CACHE INTERNAL "")
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
  endif()
endfunction()

function(knubo_hide_symbols target)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# Puts a target's file into the installation folder, or into `subfolder` of it.
function(knubo_stage_target target subfolder)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${KNUBO_STAGE}/${subfolder}"
    LIBRARY_OUTPUT_DIRECTORY "${KNUBO_STAGE}/${subfolder}")
  add_dependencies(knubo_stage ${target})
endfunction()

# A library that host and add-in share; all of its headers are its interface.
function(knubo_shared_library target)
  add_library(${target} SHARED)
  knubo_folder_sources(${target} ${ARGN})
  target_link_options(${target} PRIVATE LINKER:--no-undefined)
  knubo_stage_target(${target} "")
endfunction()

# A folder of the add-in. It ends up inside libknubodlg.so, and inside the tests of that folder.
function(knubo_addin_library target)
  add_library(${target} STATIC)
  knubo_folder_sources(${target} ${ARGN})
  knubo_hide_symbols(${target})
endfunction()

# A library that is loaded by name at run time and shows only its entry points.
function(knubo_module target subfolder)
  add_library(${target} MODULE)
  knubo_folder_sources(${target} ${ARGN})
  knubo_hide_symbols(${target})
  target_link_options(${target} PRIVATE LINKER:--no-undefined)
  knubo_stage_target(${target} "${subfolder}")
endfunction()

function(knubo_program target)
  add_executable(${target})
  knubo_folder_sources(${target} ${ARGN})
  knubo_stage_target(${target} "")
endfunction()

# Adds each sub-folder of the calling folder that has a CMakeLists.txt.
function(knubo_add_subfolders)
  file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
  foreach(list ${lists})
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory("${folder}")
  endforeach()
endfunction()
