# Fails when the folder layout stops telling the truth about the layers:
#   - a source file below the window layer, or of quillon-cli, includes a Qt
#     Widgets header;
#   - a CMakeLists.txt reaches into another folder with "../".
# Run as: cmake -DSOURCE_ROOT=<tree> -DWIDGETS_HEADERS=<QtWidgets include folder> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)

set(window_free_folders maze files render export picture update artwork samples project cli)

# Every header Qt Widgets installs, so <QLabel> is caught as well as <QtWidgets/QLabel>.
file(GLOB widget_headers RELATIVE ${WIDGETS_HEADERS} ${WIDGETS_HEADERS}/Q*)
list(LENGTH widget_headers widget_header_count)
if(widget_header_count LESS 50)
  message(FATAL_ERROR "no Qt Widgets headers found in '${WIDGETS_HEADERS}'")
endif()

set(faults)
foreach(folder IN LISTS window_free_folders)
  file(GLOB_RECURSE sources ${SOURCE_ROOT}/${folder}/*.h ${SOURCE_ROOT}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*<[^>]+>")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>.*$" "\\1" header "${line}")
      string(REGEX REPLACE "^QtWidgets/" "" bare "${header}")
      if(header MATCHES "^QtWidgets(/|$)" OR bare IN_LIST widget_headers)
        file(RELATIVE_PATH where ${SOURCE_ROOT} ${source})
        list(APPEND faults "${where} includes <${header}>, a window header, below the window layer")
      endif()
    endforeach()
  endforeach()
endforeach()

file(GLOB_RECURSE cmake_lists ${SOURCE_ROOT}/CMakeLists.txt)
foreach(list_file IN LISTS cmake_lists)
  file(RELATIVE_PATH where ${SOURCE_ROOT} ${list_file})
  if(where MATCHES "^build")
    continue()
  endif()
  file(STRINGS ${list_file} reaching REGEX "\\.\\./")
  if(reaching)
    list(APPEND faults "${where} reaches into another folder: ${reaching}")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "layering broken:\n  ${text}")
endif()
message(STATUS "layers hold: no window header below ui/, no CMakeLists.txt reaching out with ../")
