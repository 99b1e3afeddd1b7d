# The animation of the guide that offers Quick Access.

add_executable(draw_quickaccess_guide "${CMAKE_CURRENT_LIST_DIR}/quickaccessguide.cpp")
target_link_libraries(draw_quickaccess_guide PRIVATE Qt5::Gui)
set_target_properties(draw_quickaccess_guide PROPERTIES AUTOMOC OFF)

set(guide "${CMAKE_CURRENT_BINARY_DIR}/quickaccess_guide.gif")
add_custom_command(OUTPUT "${guide}" DEPENDS draw_quickaccess_guide COMMAND draw_quickaccess_guide "${guide}")
list(APPEND entries "gif/quickaccess_guide.gif=${guide}")
