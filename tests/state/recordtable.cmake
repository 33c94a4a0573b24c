# The record table against the device simulator's register decoding and the
# named image fields.
zel_add_gtest(recordtable_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/recordtable_test.cpp
  LIBS zel_imagefields zel_store zel_devsim)
