# Install rules: the plug-in as a Debian-style shared library (versioned soname, header,
# pkg-config file, CMake package) and the sample host with everything it needs at run time.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# libsolidview.so.0 is the soname; the file carries the whole project version. The C interface
# (exports.map) is the contract of soname 0: an incompatible change needs a new soname.
set(SV_SOVERSION 0)
set_target_properties(solidview PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${SV_SOVERSION})
target_include_directories(solidview INTERFACE
  $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(TARGETS solidview EXPORT SolidViewTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_SKIP)
install(TARGETS solidview
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev NAMELINK_ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/include/solidview.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)

# pkg-config: written at install time, so that the prefix given to `cmake --install --prefix`
# (or the packaging prefix) is the one the file names.
install(CODE "
  set(SV_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  set(SV_PC_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
  set(SV_PC_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(SV_PC_VERSION \"${PROJECT_VERSION}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/cmake/solidview.pc.in\" \"${CMAKE_BINARY_DIR}/solidview.pc\" @ONLY)"
  COMPONENT dev)
install(FILES ${CMAKE_BINARY_DIR}/solidview.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

# CMake package: find_package(SolidView) gives SolidView::solidview.
set(SV_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/SolidView)
install(EXPORT SolidViewTargets NAMESPACE SolidView:: FILE SolidViewTargets.cmake
  DESTINATION ${SV_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/SolidViewConfig.cmake.in
  ${CMAKE_BINARY_DIR}/SolidViewConfig.cmake INSTALL_DESTINATION ${SV_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/SolidViewConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/SolidViewConfig.cmake ${CMAKE_BINARY_DIR}/SolidViewConfigVersion.cmake
  DESTINATION ${SV_CMAKE_DIR} COMPONENT dev)

# The sample host: its programs, the render program it puts into the plug-in's home folder, the
# sample packs, catalog and designs. Installed programs find these beside their own folder
# (<bindir>/../share/solidview), so any prefix works.
if(TARGET samplehost)
  install(PROGRAMS $<TARGET_FILE:samplehost> DESTINATION ${CMAKE_INSTALL_BINDIR}
    RENAME solidview-samplehost COMPONENT samplehost)
  install(TARGETS renderhost RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/solidview COMPONENT samplehost)
  set(kit ${CMAKE_BINARY_DIR}/host/renderhost/kit) # the packs host/renderhost builds
  install(FILES ${kit}/VC90DebugCRT.zip ${kit}/RenderRes.zip
    DESTINATION ${CMAKE_INSTALL_DATADIR}/solidview/renderkit COMPONENT samplehost)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/samples/catalog ${CMAKE_SOURCE_DIR}/samples/designs
    DESTINATION ${CMAKE_INSTALL_DATADIR}/solidview COMPONENT samplehost)
endif()
if(TARGET solidview-picture)
  install(TARGETS solidview-picture RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT samplehost)
endif()
