# tess_library(NAME name DIR dir DEPS deps...)
# One static library per top-level folder, made of every source under it.
# A folder without sources yet is an interface library, so that others can
# already link to it.
function(tess_library)
  cmake_parse_arguments(T "" "NAME" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(ex ${T_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${CMAKE_CURRENT_SOURCE_DIR}/${ex}")
  endforeach()
  set(cpp ${srcs})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${T_NAME} STATIC ${srcs})
    target_include_directories(${T_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${T_NAME} PUBLIC ${T_DEPS})
  else()
    add_library(${T_NAME} INTERFACE)
    target_include_directories(${T_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${T_NAME} INTERFACE ${T_DEPS})
  endif()
endfunction()

# tess_test(NAME name DEPS deps...)
# One GoogleTest executable per folder under tests/, run by CTest on the
# offscreen platform.
function(tess_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(cpp ${srcs})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    return()
  endif()
  add_executable(${T_NAME} ${srcs})
  target_link_libraries(${T_NAME} PRIVATE testmain ${T_DEPS})
  # Tests run the built programs as black boxes.
  add_dependencies(${T_NAME} pandian-makedb tessaron)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 900)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TESS_SOURCE_DIR=${PROJECT_SOURCE_DIR};TESS_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()
