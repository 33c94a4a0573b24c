zel_add_gtest(scales_tests
  SOURCES scales_test.cpp pixeltables_test.cpp nearfind_test.cpp
  LIBS zel_scales)
