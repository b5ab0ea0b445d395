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

# vesk_library(<name> SOURCES ... [LINKS ...])
# One static library per source folder; it links only the libraries it builds on.
function(vesk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  vesk_target_settings(${name})
endfunction()

# The tests find their data files below VESK_TESTS_DIR (a compiled-in path: __FILE__ is relative when
# ccache hashes paths relative to the source folder).
function(vesk_test_data target)
  target_compile_definitions(${target} PRIVATE VESK_TESTS_DIR="${PROJECT_SOURCE_DIR}/tests")
endfunction()

# vesk_test(<name> [OWN_MAIN] SOURCES ... LINKS ...)
# A test executable links the library it tests; CTest finds its cases one by one.
function(vesk_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  vesk_target_settings(${name})
  vesk_test_data(${name})
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 120)
endfunction()

# vesk_real_display_test(<name> [SHARDS <count>] SOURCES ... LINKS ...)
# A suite of clicks of the window system (xdotool) on an X display of its own, under a window manager
# (openbox, where installed): one CTest entry run under xvfb-run. Without xvfb-run it runs offscreen and
# its cases report themselves skipped. SHARDS splits a long suite into that many CTest entries
# (<name>_0 ...), each running its share of the cases (GoogleTest's sharding) on a display of its own, so that
# ctest -j runs them side by side.
find_program(VESK_XVFB_RUN xvfb-run)
function(vesk_real_display_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} vesk_ui_real_display_main GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  vesk_target_settings(${name})
  vesk_test_data(${name})
  set(display)
  if(VESK_XVFB_RUN)
    set(display ${VESK_XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                ${PROJECT_SOURCE_DIR}/tests/platform/ui/harness/under-window-manager env VESK_REAL_DISPLAY=1)
  endif()
  set(entries)
  if(ARG_SHARDS)
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}_${shard}
               COMMAND ${display} ${CMAKE_COMMAND} -E env GTEST_TOTAL_SHARDS=${ARG_SHARDS}
                       GTEST_SHARD_INDEX=${shard} $<TARGET_FILE:${name}>)
      list(APPEND entries ${name}_${shard})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${display} $<TARGET_FILE:${name}>)
    set(entries ${name})
  endif()
  # A suite with no display skips every case: the entry reads as skipped. A shard's own skipped cases (a road
  # that cannot reach a place) leave it passed or failed by its other cases.
  if(NOT ARG_SHARDS OR NOT VESK_XVFB_RUN)
    set_tests_properties(${entries} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  endif()
endfunction()
