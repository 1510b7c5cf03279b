# The start screen's tests, included by tests/app/CMakeLists.txt. The run counter
# and the update request need no window; the window tests run on Qt's offscreen
# platform with the plain page view, and one program checks the real browser.
find_package(Qt6 6.4 REQUIRED COMPONENTS Test)

add_executable(test_startscreen
  ${CMAKE_CURRENT_LIST_DIR}/test_startscreen_artwork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_startscreen_counter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_startscreen_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_startscreen_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startscreen_testapp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startscreen_testapp.h
)
target_link_libraries(test_startscreen PRIVATE quillon_ui Qt6::Test GTest::gtest_main)
gtest_discover_tests(test_startscreen PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

if(QUILLON_WEBENGINE)
  add_executable(test_startscreen_browser
    ${CMAKE_CURRENT_LIST_DIR}/test_startscreen_browser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startscreen_testapp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startscreen_testapp.h
  )
  target_link_libraries(test_startscreen_browser PRIVATE quillon_ui GTest::gtest_main)
  gtest_discover_tests(test_startscreen_browser PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()

# Not a test: shows the start screen on the current display and saves a picture
# of it after a few seconds, to look at the browser's page by eye.
#   xvfb-run -a -s "-screen 0 1400x900x24" startscreen_snapshot out.png 5
add_executable(startscreen_snapshot EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/startscreen_snapshot.cpp)
target_link_libraries(startscreen_snapshot PRIVATE quillon_ui)
