# The mark that turns while the assistant thinks of a name.

find_program(IMG2WEBP img2webp REQUIRED)

add_executable(draw_ai_loading "${CMAKE_CURRENT_LIST_DIR}/ailoading.cpp")
target_link_libraries(draw_ai_loading PRIVATE Qt5::Gui)
set_target_properties(draw_ai_loading PROPERTIES AUTOMOC OFF)

set(frames)
foreach(frame RANGE 1 12)
  list(APPEND frames "${CMAKE_CURRENT_BINARY_DIR}/ai_loading_${frame}.png")
endforeach()
set(animation "${CMAKE_CURRENT_BINARY_DIR}/ai_loading.webp")
add_custom_command(OUTPUT "${animation}" BYPRODUCTS ${frames} DEPENDS draw_ai_loading
  COMMAND draw_ai_loading ${frames}
  COMMAND "${IMG2WEBP}" -d 70 ${frames} -o "${animation}")
list(APPEND entries "icons/ai_loading.webp=${animation}")
