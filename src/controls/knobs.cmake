# Knob arithmetic: pointer angles, drag and wheel values, picture frames.
add_library(zel_knobmath STATIC
  ${CMAKE_CURRENT_LIST_DIR}/knobmath.h
  ${CMAKE_CURRENT_LIST_DIR}/knobmath.cpp
)
target_include_directories(zel_knobmath PUBLIC ${CMAKE_SOURCE_DIR}/src)
