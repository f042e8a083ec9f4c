# Shared helpers: every folder is one library built from the sources it holds,
# with the same precompiled Qt headers.

set(VX_PCH_HEADERS
  <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDate>
  <QtCore/QDateTime> <QtCore/QObject> <QtCore/QPointer> <QtCore/QHash>
  <vector> <memory> <string> <functional> <optional>)
set(VX_PCH_WIDGETS_HEADERS ${VX_PCH_HEADERS}
  <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
  <QtWidgets/QPushButton> <QtGui/QPainter>)

# vx_folder_library(<target> [WIDGETS] [EXCLUDE file...] LINK dep...)
function(vx_folder_library target)
  cmake_parse_arguments(ARG "WIDGETS" "" "EXCLUDE;LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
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
endfunction()
