# The read-back check after an upload or a preset save.
add_library(zel_readback STATIC
  ${CMAKE_CURRENT_LIST_DIR}/readback.h
  ${CMAKE_CURRENT_LIST_DIR}/readback.cpp
)
target_link_libraries(zel_readback PUBLIC zel_imagefields zel_store zel_record zel_core Qt6::Core)
