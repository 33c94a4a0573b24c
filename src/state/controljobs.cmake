# What the knobs and faders of the window store, show and send, testable
# without a window.
add_library(zel_controljobs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/knobjobs.h
  ${CMAKE_CURRENT_LIST_DIR}/knobjobs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/faderjobs.h
  ${CMAKE_CURRENT_LIST_DIR}/faderjobs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/volumelimits.h
  ${CMAKE_CURRENT_LIST_DIR}/volumelimits.cpp
)
target_link_libraries(zel_controljobs PUBLIC zel_store zel_knobmath zel_scales zel_regmap_rows)
