# Window-free services of the program's start-up: single instance and quit
# request, program folders, whole-file copy, a new updater put in place.
add_library(zel_app STATIC
  app/copyfile.cpp app/copyfile.h
  app/localrequest.cpp app/localrequest.h
  app/programfolders.cpp app/programfolders.h
  app/singleinstance.cpp app/singleinstance.h
  app/updaterhandover.cpp app/updaterhandover.h
)
target_link_libraries(zel_app PUBLIC zel_core Qt6::Core)
