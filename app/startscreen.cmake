# The start screen and what it is made of. Included by app/CMakeLists.txt once the
# window library quillon_ui exists.
set(QUILLON_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

# Run counter and the signed update request: plain Qt Core, tested without a window.
add_library(quillon_update STATIC
  ${CMAKE_CURRENT_LIST_DIR}/runcounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/runcounter.h
  ${CMAKE_CURRENT_LIST_DIR}/updateconfig.h
  ${CMAKE_CURRENT_LIST_DIR}/updaterequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/updaterequest.h
)
target_include_directories(quillon_update PUBLIC ${QUILLON_SOURCE_ROOT})
target_link_libraries(quillon_update PUBLIC Qt6::Core)
set_target_properties(quillon_update PROPERTIES AUTOMOC OFF)

# The program icon and the start picture, drawn without any window so the
# installed icon can be made at build time.
add_library(quillon_artwork STATIC
  ${CMAKE_CURRENT_LIST_DIR}/programicon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/programicon.h
  ${CMAKE_CURRENT_LIST_DIR}/startpicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startpicture.h
)
target_include_directories(quillon_artwork PUBLIC ${QUILLON_SOURCE_ROOT})
target_link_libraries(quillon_artwork PUBLIC Qt6::Gui)
set_target_properties(quillon_artwork PROPERTIES AUTOMOC OFF)

target_sources(quillon_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UFStartScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UFStartScreen.h
  ${CMAKE_CURRENT_LIST_DIR}/browsersetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/browsersetup.h
  ${CMAKE_CURRENT_LIST_DIR}/startscreentexts.h
  ${CMAKE_CURRENT_LIST_DIR}/updatepageview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/updatepageview.h
)
target_link_libraries(quillon_ui PUBLIC quillon_update quillon_artwork)

if(QUILLON_WEBENGINE)
  target_sources(quillon_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/webpageview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webpageview.h
  )
  target_link_libraries(quillon_ui PUBLIC Qt6::WebEngineWidgets)
  target_compile_definitions(quillon_ui PRIVATE QUILLON_WEBENGINE)
endif()
