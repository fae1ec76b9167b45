# The component as a library for host applications: one static archive
# libtessaron.a made of the objects of the runtime library and every project
# library below it, the headers its public interface reaches, a CMake package
# (find_package(Tessaron CONFIG) -> Tessaron::Tessaron) and tessaron.pc.
# Installed in the component "dev" (the -dev Debian package).
include(CMakePackageConfigHelpers)

# What a host includes; the umbrella header include/tessaron/Tessaron.h
# pulls in the rest. Every project header these include must be listed too
# (checked below), so that the installed headers are complete; everything
# else stays private to the build.
set(TESS_PUBLIC_HEADERS
  runtime/Tessaron.h
  runtime/DataQueryCode.h
  platform/core/Exception.h
  platform/db/Connection.h
  platform/db/ConnectionString.h
  platform/db/Engine.h
  platform/db/Query.h
  platform/db/jet/JetFile.h
  platform/ini/IniFile.h)

# Fails the configuration when a public header includes a project header
# that is not public itself.
function(tess_check_public_headers)
  foreach(h ${TESS_PUBLIC_HEADERS} include/tessaron/Tessaron.h)
    file(STRINGS ${PROJECT_SOURCE_DIR}/${h} incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(inc ${incs})
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" inc "${inc}")
      if(NOT inc IN_LIST TESS_PUBLIC_HEADERS)
        message(FATAL_ERROR "public header ${h} includes ${inc}, which is not in TESS_PUBLIC_HEADERS")
      endif()
    endforeach()
  endforeach()
endfunction()

# The project libraries reachable from top (they go into the archive) and the
# libraries of others they link (they become the package's dependencies).
function(tess_collect_parts top parts_var external_var)
  get_property(layers GLOBAL PROPERTY TESS_LAYERS)
  set(parts "")
  set(external "")
  set(todo ${top})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST layers)
      if(NOT t IN_LIST parts)
        list(APPEND parts ${t})
        get_target_property(type ${t} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
          get_target_property(deps ${t} INTERFACE_LINK_LIBRARIES)
        else()
          get_target_property(deps ${t} LINK_LIBRARIES)
        endif()
        if(deps)
          list(APPEND todo ${deps})
        endif()
      endif()
    elseif(NOT t IN_LIST external)
      list(APPEND external ${t})
    endif()
  endwhile()
  set(${parts_var} ${parts} PARENT_SCOPE)
  set(${external_var} ${external} PARENT_SCOPE)
endfunction()

tess_check_public_headers()
tess_collect_parts(runtime TESS_LIB_PARTS TESS_LIB_EXTERNAL)

set(objects "")
foreach(p ${TESS_LIB_PARTS})
  get_target_property(type ${p} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    list(APPEND objects $<TARGET_OBJECTS:${p}>)
  endif()
endforeach()
add_library(tessaron_lib STATIC ${objects})
add_dependencies(tessaron_lib ${TESS_LIB_PARTS})
set_target_properties(tessaron_lib PROPERTIES OUTPUT_NAME tessaron EXPORT_NAME Tessaron
  LINKER_LANGUAGE CXX AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
  ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
target_include_directories(tessaron_lib INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
  $<INSTALL_INTERFACE:include> $<INSTALL_INTERFACE:include/tessaron>)
target_link_libraries(tessaron_lib INTERFACE ${TESS_LIB_EXTERNAL})
target_compile_features(tessaron_lib INTERFACE cxx_std_17)
# Hosts built with the project link the same target as installed ones.
add_library(Tessaron::Tessaron ALIAS tessaron_lib)

# What the package needs of others: the Qt modules, the pkg-config modules
# (recreated as the same PkgConfig:: targets), plain system libraries.
set(TESS_QT_COMPONENTS "")
set(TESS_PKG_MODULES "")
set(TESS_PKG_PREFIXES "")
set(TESS_PC_REQUIRES "")
set(TESS_PC_LIBS "")
foreach(e ${TESS_LIB_EXTERNAL})
  if(e MATCHES "^Qt6::(.+)$")
    list(APPEND TESS_QT_COMPONENTS ${CMAKE_MATCH_1})
    list(APPEND TESS_PC_REQUIRES Qt6${CMAKE_MATCH_1})
  elseif(e MATCHES "^PkgConfig::(.+)$")
    set(prefix ${CMAKE_MATCH_1})
    # Made in a library's folder, so not seen here: the same target again.
    if(NOT TARGET ${e})
      pkg_check_modules(${prefix} REQUIRED QUIET IMPORTED_TARGET ${${prefix}_MODULE_NAME})
    endif()
    list(APPEND TESS_PKG_PREFIXES ${prefix})
    list(APPEND TESS_PKG_MODULES ${${prefix}_MODULE_NAME})
    list(APPEND TESS_PC_REQUIRES ${${prefix}_MODULE_NAME})
  elseif(e MATCHES "::")
    message(FATAL_ERROR "the library links ${e}, which the package cannot recreate")
  else()
    list(APPEND TESS_PC_LIBS -l${e})
  endif()
endforeach()
set(TESS_PKG_LINES "")
foreach(prefix module IN ZIP_LISTS TESS_PKG_PREFIXES TESS_PKG_MODULES)
  string(APPEND TESS_PKG_LINES
    "if(NOT TARGET PkgConfig::${prefix})\n"
    "  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})\n"
    "  if(NOT ${prefix}_FOUND)\n"
    "    set(Tessaron_FOUND FALSE)\n"
    "    set(Tessaron_NOT_FOUND_MESSAGE \"Tessaron needs the pkg-config module ${module}\")\n"
    "    return()\n"
    "  endif()\n"
    "endif()\n")
endforeach()
list(JOIN TESS_QT_COMPONENTS " " TESS_QT_COMPONENTS)
list(JOIN TESS_PC_REQUIRES " " TESS_PC_REQUIRES)
list(JOIN TESS_PC_LIBS " " TESS_PC_LIBS)

set(TESS_CMAKE_DIR lib/cmake/Tessaron)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TessaronConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/TessaronConfig.cmake INSTALL_DESTINATION ${TESS_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/TessaronConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
# Relocatable: the prefix is found from where the file lies.
configure_file(${PROJECT_SOURCE_DIR}/cmake/tessaron.pc.in ${CMAKE_BINARY_DIR}/package/tessaron.pc @ONLY)

install(TARGETS tessaron_lib EXPORT TessaronTargets ARCHIVE DESTINATION lib COMPONENT dev)
# A stripping install (the Debian package) keeps the symbols a host links
# with and drops the debugging information, as Debian ships static libraries.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/libtessaron.a\"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR \"cannot strip libtessaron.a\")
    endif()
  endif()" COMPONENT dev)
install(EXPORT TessaronTargets NAMESPACE Tessaron:: DESTINATION ${TESS_CMAKE_DIR} COMPONENT dev)
install(FILES ${CMAKE_BINARY_DIR}/package/TessaronConfig.cmake ${CMAKE_BINARY_DIR}/package/TessaronConfigVersion.cmake
  DESTINATION ${TESS_CMAKE_DIR} COMPONENT dev)
install(FILES ${CMAKE_BINARY_DIR}/package/tessaron.pc DESTINATION lib/pkgconfig COMPONENT dev)
install(FILES ${PROJECT_SOURCE_DIR}/include/tessaron/Tessaron.h DESTINATION include/tessaron COMPONENT dev)
foreach(h ${TESS_PUBLIC_HEADERS})
  get_filename_component(d ${h} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${h} DESTINATION include/tessaron/${d} COMPONENT dev)
endforeach()
# The SMS gateway library: SendSms loads libmsdp.so from beside the host
# program, else from the system's library folders.
install(TARGETS msdp LIBRARY DESTINATION lib COMPONENT dev)
