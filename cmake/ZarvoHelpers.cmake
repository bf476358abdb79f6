# zarvo_add_test(<name> SOURCES <files...> LIBS <libs...> [GUI] [TIMEOUT <s>])
# A Qt Test executable registered with CTest. Every test runs with the offscreen platform, in
# folders of its own (tests/common/HermeticEnvironment.cpp).
function(zarvo_add_test name)
  cmake_parse_arguments(T "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test zarvo_test_environment ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    # The sanitizer builds run the window tests several times slower.
    if(ZARVO_SANITIZE OR ZARVO_SANITIZE_THREAD)
      set(T_TIMEOUT 1500)
    else()
      set(T_TIMEOUT 600)
    endif()
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZARVO_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
endfunction()

# zarvo_add_bench(<name> SOURCES <files...> LIBS <libs...>)
# A benchmark executable; never registered with CTest (benchmarks are run by hand or by scripts/bench.sh).
function(zarvo_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${B_LIBS})
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt.
macro(zarvo_add_subfolders)
  file(GLOB _zarvo_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _zarvo_children)
  foreach(_child IN LISTS _zarvo_children)
    if(NOT _child IN_LIST ZARVO_SKIP_DIRS AND IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
