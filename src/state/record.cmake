# The device's state image and its hex codec.
add_library(zel_record STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dsp3716.cpp ${CMAKE_CURRENT_LIST_DIR}/dsp3716.h)
target_include_directories(zel_record PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zel_record PUBLIC zel_core Qt6::Core)
