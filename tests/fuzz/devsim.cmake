zel_add_fuzz(devsim_frame_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/devsim_frame_fuzz.cpp
  LIBS zel_devsim
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/devsim_frame_fuzz)
