# Register map: turns parameter changes into "A1"/"A3" command lists.
add_library(zel_regmap STATIC
  ${CMAKE_CURRENT_LIST_DIR}/registermap.h
  ${CMAKE_CURRENT_LIST_DIR}/registermap_p.h
  ${CMAKE_CURRENT_LIST_DIR}/registermap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registermap_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registermap_effect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registermap_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commandsender.h
  ${CMAKE_CURRENT_LIST_DIR}/commandsender.cpp
)
target_link_libraries(zel_regmap PUBLIC zel_core)

# The same builders by rows of the value scales.
add_library(zel_regmap_rows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/registermap_rows.h
  ${CMAKE_CURRENT_LIST_DIR}/registermap_rows.cpp
)
target_link_libraries(zel_regmap_rows PUBLIC zel_regmap zel_scales)
