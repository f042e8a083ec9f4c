# Shared helpers: every folder is one library built from the sources it holds,
# with the same precompiled Qt headers.

set(VX_PCH_HEADERS
  <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDate>
  <QtCore/QDateTime> <QtCore/QObject> <QtCore/QPointer> <QtCore/QHash>
  <vector> <memory> <string> <functional> <optional>)
set(VX_PCH_WIDGETS_HEADERS ${VX_PCH_HEADERS}
  <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
  <QtWidgets/QPushButton> <QtGui/QPainter>)

# vx_folder_library(<target> [WIDGETS] [EXCLUDE file...] LINK dep... INCLUDES folder...)
# INCLUDES names the folders below this one whose headers its sources may
# include (besides its own); the build checks it whenever a source changes.
function(vx_folder_library target)
  cmake_parse_arguments(ARG "WIDGETS" "" "EXCLUDE;LINK;INCLUDES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(checked ${sources})
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LINK})
  if(ARG_WIDGETS)
    target_precompile_headers(${target} PRIVATE ${VX_PCH_WIDGETS_HEADERS})
  else()
    target_precompile_headers(${target} PRIVATE ${VX_PCH_HEADERS})
  endif()
  vx_check_includes(${target} "${checked}" "${ARG_INCLUDES}")
endfunction()

# The library waits for the check of what its folder includes.
function(vx_check_includes target sources allowed)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE ";" "," allowed "${allowed}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}-includes.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DFOLDER=${folder}
            -DALLOWED=${allowed} -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking the includes of ${folder}/" VERBATIM)
  add_custom_target(${target}-includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}-includes)
endfunction()
