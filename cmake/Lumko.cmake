# Shared build settings and the three helpers every subsystem uses:
#   lumko_library(<name> DEPS <targets...>)   sources: every .cpp/.h of the folder
#   lumko_test(<name> DEPS <targets...>)      a GoogleTest executable run by CTest
#   lumko_benchmark(<name> DEPS <targets...>) a Google Benchmark executable, part of `bench`
# Libraries and tests share precompiled headers (see lumko_entetes_precompiles).

add_library(lumko_warnings INTERFACE)
target_compile_options(lumko_warnings INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(lumko_warnings INTERFACE QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII)

# Optimised code with debug information: every type and variable is kept, but
# not the pass that follows each variable from register to register through
# the optimiser, a sixth of the compile time.
add_compile_options($<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:RelWithDebInfo>>:-fno-var-tracking-assignments>)

if(LUMKO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Line tables are all a sanitizer's report needs; full debug information
  # would double the size of what is compiled and linked.
  add_compile_options(-g1)
endif()

# The Qt and standard headers nearly every file includes, parsed once per build
# instead of once per file: a host target precompiles them, and every library
# (lumko_pch) or test executable (lumko_pch_essais, with GoogleTest) reuses its
# copy. The hosts build with the same flags as the targets that reuse them, so
# the compiler accepts their headers (-Winvalid-pch says when it does not).
option(LUMKO_PCH "Precompile the common Qt, standard and GoogleTest headers" ON)
set(lumko_entetes_precompiles
    <algorithm> <array> <cmath> <functional> <memory> <optional> <string> <vector>
    <QApplication> <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QLabel>
    <QLineEdit> <QLocale> <QMenu> <QMessageBox> <QObject> <QPainter> <QPushButton>
    <QString> <QStringList> <QTimer> <QWidget>)

# ccache caches what uses a precompiled header only when told that the
# header's macros and time stamps may be left out of its key.
if(LUMKO_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# Makes <target> reuse the headers of host <hote>, created on first use with
# the extra DEPS it links and the extra ENTETES it precompiles.
function(lumko_entetes_precompiles target hote)
  if(NOT LUMKO_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS;ENTETES" ${ARGN})
  if(NOT TARGET ${hote})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${hote}.cpp
         CONTENT "// Host of the precompiled headers that the targets share.\n")
    add_library(${hote} OBJECT ${PROJECT_BINARY_DIR}/${hote}.cpp)
    # Every macro a header was precompiled with must be defined alike where it
    # is used: the host takes Qt's include folders but only Qt Core's macros,
    # which every user has.
    target_link_libraries(${hote} PRIVATE Qt6::Core ${ARG_DEPS} lumko_warnings)
    target_include_directories(${hote} SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
      $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
    set_target_properties(${hote} PROPERTIES AUTOMOC OFF)
    target_precompile_headers(${hote} PRIVATE ${lumko_entetes_precompiles} ${ARG_ENTETES})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${hote})
  # GCC 12 drops the diagnostic pragmas of a precompiled header: libstdc++'s
  # own silencing of its false -Warray-bounds and -Wstringop-* reports on
  # std::string copies is lost, so those three are off where the headers are
  # precompiled. -DLUMKO_PCH=OFF builds with them.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE
      -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

function(lumko_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE lumko_warnings)
  lumko_entetes_precompiles(${name} lumko_pch)
endfunction()

# MAIN names the library that holds main() (default: lumko_test_main, which
# runs the tests under a plain QApplication).
function(lumko_test name)
  cmake_parse_arguments(ARG "" "MAIN" "DEPS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN lumko_test_main)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${ARG_MAIN} lumko_test_support lumko_warnings)
  lumko_entetes_precompiles(${name} lumko_pch_essais DEPS GTest::gtest
                            ENTETES <QTemporaryDir> <gtest/gtest.h>)
  # One variable only: gtest_discover_tests splits any list given here into
  # separate property values, and all but the first are lost. Where renders go
  # is compiled into lumko_test_support instead.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

function(lumko_benchmark name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark lumko_warnings)
  add_dependencies(bench ${name})
endfunction()
