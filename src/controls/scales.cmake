# Value scales, fader pixel tables and the nearest-entry search.
add_library(zel_scales STATIC
  scale.cpp scale.h
  scales.cpp scales.h scales_def.h
  scales_short.cpp scales_medium.cpp scales_long.cpp scales_peq.cpp
  pixeltables.cpp pixeltables.h
  nearfind.cpp nearfind.h
)
target_include_directories(zel_scales PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zel_scales PUBLIC Qt6::Core)

# Prints any scale or pixel table as a table, for reading against the
# published rows: zel-scale-report [name ...]
add_executable(zel-scale-report scale_report.cpp)
target_link_libraries(zel-scale-report PRIVATE zel_scales)
