# The state analysis: a device state image into the parameter store, and
# the hand-over of a received image from the port thread.
add_library(zel_analysis STATIC
  ${CMAKE_CURRENT_LIST_DIR}/analysis.h
  ${CMAKE_CURRENT_LIST_DIR}/nullanalysisui.h
  ${CMAKE_CURRENT_LIST_DIR}/analysis_p.h
  ${CMAKE_CURRENT_LIST_DIR}/analysis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analysis_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analysis_out.cpp
)
target_link_libraries(zel_analysis PUBLIC zel_record zel_store zel_eqtables zel_scales zel_core Qt6::Core)
