# The USB port thread and the connection lifecycle.
add_library(zel_link STATIC
  link/usbtransport.h
  link/linkclock.h
  link/xsleep.cpp link/xsleep.h
  link/linkui.cpp link/linkui.h link/nulllinkui.h
  link/statusreader.cpp link/statusreader.h
  link/loadrequest.cpp link/loadrequest.h
  link/portthread.cpp link/portthread.h
  link/connection.cpp link/connection.h
  link/drivertransport.cpp link/drivertransport.h
  link/linksession.cpp link/linksession.h
)
target_link_libraries(zel_link PUBLIC zel_core zel_ini ZEL100_WINUSB Qt6::Core)
