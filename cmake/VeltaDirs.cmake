# Adds a folder (a path from the repository root)'s targets once the folder has its own CMakeLists.txt, so that
# layers can land one at a time.
function(velta_add_dir dir)
  if(EXISTS "${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
  endif()
endfunction()

# velta_add_gtest(NAME name SOURCES ... LIBS ...): one test executable whose
# cases are registered with CTest one by one.
function(velta_add_gtest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # Cases keep their gtest names (the index, or the name a suite gives its
  # values), so CTest names stay short and stable.
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${T_PROPERTIES})
endfunction()

# velta_add_test_on_xvfb(NAME name TARGET target SERVER number [PROPERTIES ...]):
# the target's whole run as one test on a virtual X server of its own (xvfb-run,
# server number `number` and up, 1280x1024), serial; nothing when Xvfb is
# missing. Tests that need a real display skip themselves outside it.
find_program(VELTA_XVFB_RUN xvfb-run)
function(velta_add_test_on_xvfb)
  cmake_parse_arguments(T "" "NAME;TARGET;SERVER" "PROPERTIES" ${ARGN})
  if(NOT VELTA_XVFB_RUN)
    return()
  endif()
  add_test(NAME ${T_NAME}
           COMMAND ${VELTA_XVFB_RUN} -a -n ${T_SERVER} -s "-screen 0 1280x1024x24" $<TARGET_FILE:${T_TARGET}>)
  set_tests_properties(${T_NAME} PROPERTIES RUN_SERIAL TRUE ${T_PROPERTIES})
endfunction()
