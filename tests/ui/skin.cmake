# Image button control, skin pictures and pinned fonts.
zel_add_gtest(skin_test
  SOURCES multiimagebutton_test.cpp skinstore_test.cpp skinfonts_test.cpp picturecache_test.cpp
  LIBS zel_skin zel_scales Qt6::Test
  QT_APP)
