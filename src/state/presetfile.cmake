# Device states kept as files on the PC: reading, checking, save and open.
add_library(zel_presetfile STATIC
  ${CMAKE_CURRENT_LIST_DIR}/presetfile.h
  ${CMAKE_CURRENT_LIST_DIR}/presetfile.cpp
)
target_link_libraries(zel_presetfile PUBLIC zel_analysis zel_readback)
