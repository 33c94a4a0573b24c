# Undo and redo against the device simulator's register decoding.
zel_add_gtest(edithistory_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/edithistory_test.cpp
  LIBS zel_edithistory zel_sections zel_imagefields zel_analysis zel_devsim)
