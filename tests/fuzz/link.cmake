# The status reader, the image receive and the hex decoding under arbitrary replies.
zel_add_fuzz(fuzz_link_status
  SOURCES link_status_fuzz.cpp
  LIBS zel_link
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/fuzz_link_status)
