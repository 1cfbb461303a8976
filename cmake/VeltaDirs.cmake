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
