# The device simulator: the device logic as a library, and the program
# zel100-devsim serving it on the driver library's simulator socket.
add_library(zel_devsim STATIC
  ${CMAKE_CURRENT_LIST_DIR}/devicestate.cpp ${CMAKE_CURRENT_LIST_DIR}/devicestate.h
  ${CMAKE_CURRENT_LIST_DIR}/registers.cpp ${CMAKE_CURRENT_LIST_DIR}/registers.h
  ${CMAKE_CURRENT_LIST_DIR}/statustext.cpp ${CMAKE_CURRENT_LIST_DIR}/statustext.h
  ${CMAKE_CURRENT_LIST_DIR}/systemcommands.cpp ${CMAKE_CURRENT_LIST_DIR}/systemcommands.h
  ${CMAKE_CURRENT_LIST_DIR}/frameparser.cpp ${CMAKE_CURRENT_LIST_DIR}/frameparser.h
  ${CMAKE_CURRENT_LIST_DIR}/devicemodel.cpp ${CMAKE_CURRENT_LIST_DIR}/devicemodel.h
)
target_include_directories(zel_devsim PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zel_devsim PUBLIC zel_record zel_scales zel_core Qt6::Core)

add_library(zel_devsim_server STATIC
  ${CMAKE_CURRENT_LIST_DIR}/simserver.cpp ${CMAKE_CURRENT_LIST_DIR}/simserver.h)
target_link_libraries(zel_devsim_server PUBLIC zel_devsim Qt6::Core Qt6::Network)

add_executable(zel100-devsim ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(zel100-devsim PRIVATE zel_devsim_server)
