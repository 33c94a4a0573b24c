zel_add_gtest(scales_tests
  SOURCES scales_test.cpp pixeltables_test.cpp nearfind_test.cpp
  LIBS zel_scales)

zel_add_gtest(knobmath_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/knobmath_test.cpp
  LIBS zel_knobmath)
