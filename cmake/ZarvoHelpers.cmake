# zarvo_add_test(<name> SOURCES <files...> LIBS <libs...> [GUI] [TIMEOUT <s>] [COST <s>])
# A Qt Test executable registered with CTest. Every test runs with the offscreen platform, in
# folders of its own (tests/common/HermeticEnvironment.cpp). COST, about the seconds the test takes,
# lets a parallel run start the longest tests first when CTest has no times of its own yet (a new
# build folder, as in CI).
function(zarvo_add_test name)
  cmake_parse_arguments(T "GUI" "TIMEOUT;COST" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE zarvo_test_environment ${T_LIBS})
  zarvo_use_test_support(${name})
  # Besides the usual text, each run leaves the time of every test function in test-times/ of the
  # build folder (scripts/test-times.sh reads them).
  add_test(NAME ${name} COMMAND ${name} -o -,txt -o ${CMAKE_BINARY_DIR}/test-times/${name}.xml,xml)
  if(NOT T_TIMEOUT)
    # Ten times the longest test in any build, sanitizers included: a hang fails in minutes.
    set(T_TIMEOUT 600)
  endif()
  if(T_COST)
    set_tests_properties(${name} PROPERTIES COST ${T_COST})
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
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  zarvo_use_test_support(${name})
endfunction()

# What the tests and benchmarks share. Each links every Qt module of the project, so that all of them
# compile with the same definitions and can use one precompiled header of the Qt and standard
# headers they include most (ZARVO_PCH): parsing those is about half of a test's compile time.
function(zarvo_add_test_support)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-times)
  add_library(zarvo_test_qt INTERFACE)
  target_link_libraries(zarvo_test_qt INTERFACE
    Qt5::Test Qt5::Widgets Qt5::Gui Qt5::Network Qt5::SerialPort Qt5::PrintSupport Qt5::Core)
  if(ZARVO_PCH)
    add_library(zarvo_test_pch OBJECT ${PROJECT_SOURCE_DIR}/tests/common/Precompiled.cpp)
    target_link_libraries(zarvo_test_pch PRIVATE zarvo_test_qt)
    target_precompile_headers(zarvo_test_pch PRIVATE
      <QtTest> <QSignalSpy>
      <QApplication> <QWidget> <QAbstractButton> <QPushButton> <QCheckBox> <QComboBox> <QLineEdit>
      <QSpinBox> <QLabel> <QTreeView> <QHeaderView> <QStandardItemModel> <QScrollArea> <QTabWidget>
      <QStatusBar> <QCommandLinkButton> <QProgressBar> <QDialog> <QStyle> <QBoxLayout> <QGridLayout>
      <QImage> <QTcpServer> <QTcpSocket> <QJsonDocument> <QJsonObject> <QJsonArray>
      <algorithm> <atomic> <cstdint> <cstdio> <cstring> <functional> <memory> <vector>)
  endif()
endfunction()

function(zarvo_use_test_support target)
  target_link_libraries(${target} PRIVATE zarvo_test_qt)
  if(ZARVO_PCH)
    target_precompile_headers(${target} REUSE_FROM zarvo_test_pch)
  endif()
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
