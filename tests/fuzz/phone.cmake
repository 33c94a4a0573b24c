# The phone page's WebSocket message decoder under arbitrary text.
zel_add_fuzz(fuzz_phone_message
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/phone_message_fuzz.cpp
  LIBS zel_remote
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_phone_message)
