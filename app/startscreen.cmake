# The start screen's sources, added to the window library by app/CMakeLists.txt.
target_sources(quillon_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UFStartScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UFStartScreen.h
)
