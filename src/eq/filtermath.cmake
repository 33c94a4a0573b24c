add_library(zel_eqmath STATIC
  complex.h
  filtercoef.cpp filtercoef.h
  graphaxes.cpp graphaxes.h
  response.cpp response.h
  curves.cpp curves.h
  compcurve.cpp compcurve.h
)
target_include_directories(zel_eqmath PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zel_eqmath PUBLIC Qt6::Core)

