# The OSC datagram decoder and request decoder under arbitrary datagrams.
zel_add_fuzz(fuzz_osc_message
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/osc_message_fuzz.cpp
  LIBS zel_remote
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_osc_message)
