# The read-back check after an upload or a preset save.
zel_add_gtest(readback_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/readback_test.cpp
  LIBS zel_readback zel_analysis zel_devsim)
