# Common settings of every target built from our own sources.

function(vesk_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_KEYWORDS
    QT_DISABLE_DEPRECATED_BEFORE=0x060400)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
endfunction()

# Precompiled Qt headers: the core set for every target, the widget set for window code.
function(vesk_precompile target widgets)
  if(widgets)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_widgets.h)
  else()
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_core.h)
  endif()
endfunction()

# vesk_library(<name> [WIDGETS] SOURCES ... [LINKS ...])
# One static library per source folder; it links only the libraries it builds on.
function(vesk_library name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  vesk_target_settings(${name})
  vesk_precompile(${name} ${ARG_WIDGETS})
endfunction()

# vesk_test(<name> [WIDGETS] [OWN_MAIN] SOURCES ... LINKS ...)
# A test executable links the library it tests; CTest finds its cases one by one.
function(vesk_test name)
  cmake_parse_arguments(ARG "WIDGETS;OWN_MAIN" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  vesk_target_settings(${name})
  vesk_precompile(${name} ${ARG_WIDGETS})
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 120)
endfunction()
