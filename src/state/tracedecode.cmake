# The register commands of the trace read back as parameters.
add_library(zel_tracedecode STATIC
  ${CMAKE_CURRENT_LIST_DIR}/tracedecode.h
  ${CMAKE_CURRENT_LIST_DIR}/tracedecode.cpp
)
target_link_libraries(zel_tracedecode PUBLIC zel_store zel_regmap_rows zel_scales Qt6::Core)
