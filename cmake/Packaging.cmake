# Debian packages (cpack -G DEB, from a tree configured with -DCMAKE_INSTALL_PREFIX=/usr):
#   libsolidview0          the library (runtime component)
#   libsolidview-dev       header, unversioned link, pkg-config file, CMake package (dev)
#   solidview-samplehost   the sample host, solidview-picture, the render program, the sample
#                          catalog, designs and packs (samplehost)
# Runtime dependencies come from dpkg-shlibdeps; the host programs load the plug-in with dlopen,
# so their package names it itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME solidview)
set(CPACK_PACKAGE_VENDOR "SolidView")
set(CPACK_PACKAGE_CONTACT "SolidView developers <solidview@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev samplehost)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Stripped, as Debian ships its libraries (the build tree keeps the debug information).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library's symbols file for packages built against it.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libsolidview${SV_SOVERSION})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "SolidView plug-in library\nThe 3D room view and design dialog plug-in (libsolidview.so.0) for hosts that plan\nsuspended ceilings.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libsolidview-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libsolidview${SV_SOVERSION} (= ${PROJECT_VERSION}-1)")
set(CPACK_COMPONENT_DEV_DESCRIPTION "SolidView plug-in library: development files\nThe C header, pkg-config file and CMake package for building hosts against\nlibsolidview.")

set(CPACK_DEBIAN_SAMPLEHOST_PACKAGE_NAME solidview-samplehost)
set(CPACK_DEBIAN_SAMPLEHOST_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_SAMPLEHOST_PACKAGE_DEPENDS "libsolidview${SV_SOVERSION} (= ${PROJECT_VERSION}-1)")
set(CPACK_DEBIAN_SAMPLEHOST_PACKAGE_RECOMMENDS "povray")
set(CPACK_COMPONENT_SAMPLEHOST_DESCRIPTION "SolidView sample host and batch picture tool\nThe sample ceiling-planning host with its catalog, designs and render program\n(POV-Ray), and solidview-picture, which renders pictures of many designs at once.")
include(CPack)
