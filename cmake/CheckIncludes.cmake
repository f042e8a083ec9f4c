# cmake -DROOT=<project> -DFOLDER=<folder> -DALLOWED=<a,b,...> -DSTAMP=<file> -P CheckIncludes.cmake
#
# The floors of the project, checked at every build that changes a source: a
# source of FOLDER may include the project's headers of its own folder and of
# the ALLOWED folders only. A header of any other folder fails the build,
# naming the file and the header.
string(REPLACE "," ";" allowed "${ALLOWED}")
string(REPLACE "," ", " shownAllowed "${ALLOWED}")
list(APPEND allowed "${FOLDER}")
file(GLOB_RECURSE sources ${ROOT}/${FOLDER}/*.cpp ${ROOT}/${FOLDER}/*.h)
set(wrong "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
    set(seen FALSE)
    foreach(folder IN LISTS allowed)
      string(FIND "${header}" "${folder}/" at)
      if(at EQUAL 0)
        set(seen TRUE)
      endif()
    endforeach()
    if(NOT seen)
      file(RELATIVE_PATH shown ${ROOT} ${source})
      string(APPEND wrong "\n  ${shown} includes \"${header}\"")
    endif()
  endforeach()
endforeach()
if(wrong)
  message(FATAL_ERROR "${FOLDER}/ may include only its own headers and those of "
                      "${shownAllowed}:${wrong}")
endif()
file(TOUCH ${STAMP})
