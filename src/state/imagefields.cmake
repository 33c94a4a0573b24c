# Every named field of the state image, with its scale and store item.
add_library(zel_imagefields STATIC
  ${CMAKE_CURRENT_LIST_DIR}/imagefields.h
  ${CMAKE_CURRENT_LIST_DIR}/imagefields.cpp
)
target_link_libraries(zel_imagefields PUBLIC zel_store zel_record zel_scales zel_core Qt6::Core)
