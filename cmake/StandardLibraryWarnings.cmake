# Warnings whose cause stands in the standard library's own headers, which
# the project cannot mend: where this build's compiler and library give one,
# it is shown without stopping the build; every other warning still stops it.

include(CheckCXXSourceCompiles)

# Clang 19 and later warn, in every unit that calls std::stable_sort or
# std::stable_partition, that the GNU standard library before 13.3 (Debian
# 12's) calls its own deprecated std::get_temporary_buffer from them.
set(CMAKE_REQUIRED_FLAGS "-Werror=deprecated-declarations")
check_cxx_source_compiles("
  #include <algorithm>
  #include <vector>
  int main() {
    std::vector<int> v{2, 1};
    std::stable_sort(v.begin(), v.end());
    std::stable_partition(v.begin(), v.end(), [](int i) { return i > 1; });
  }" VX_STABLE_SORT_WARNS_NOT)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT VX_STABLE_SORT_WARNS_NOT)
  message(STATUS "The standard library's stable sort warns of its own deprecated "
                 "std::get_temporary_buffer: that warning does not stop the build")
  add_compile_options(-Wno-error=deprecated-declarations)
endif()
