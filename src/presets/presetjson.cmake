# Preset files as readable JSON and back, and their differences (QtCore only).
add_library(zel_presetjson STATIC
  ${CMAKE_CURRENT_LIST_DIR}/presetjson.h
  ${CMAKE_CURRENT_LIST_DIR}/presetjson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jsonkeys.h
  ${CMAKE_CURRENT_LIST_DIR}/jsonkeys.cpp
)
target_include_directories(zel_presetjson PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zel_presetjson PUBLIC zel_imagefields zel_presetfile Qt6::Core)
