# Device states kept as files on the PC: reading, checking, save and open.
add_library(zel_presetfile STATIC
  ${CMAKE_CURRENT_LIST_DIR}/presetfile.h
  ${CMAKE_CURRENT_LIST_DIR}/presetfile.cpp
)
target_link_libraries(zel_presetfile PUBLIC zel_analysis zel_readback)

# A preset file edited without the device: its bytes, image and baseline.
add_library(zel_presetdocument STATIC
  ${CMAKE_CURRENT_LIST_DIR}/presetdocument.h
  ${CMAKE_CURRENT_LIST_DIR}/presetdocument.cpp
)
target_link_libraries(zel_presetdocument PUBLIC zel_presetfile zel_imagefields zel_store Qt6::Core)
