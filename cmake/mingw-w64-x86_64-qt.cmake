# Cross build of the whole program for 64-bit Windows: MinGW-w64 with Qt, libqrencode, libtiff and
# Qt's TIFF plugin built for Windows by scripts/windows-deps.sh, whose folders come in as
# KANDREL_WINDOWS_QT, KANDREL_WINDOWS_QRENCODE, KANDREL_WINDOWS_TIFF and KANDREL_WINDOWS_TIFF_PLUGIN
# (the last two only go into the package). Qt's own host tools (moc, uic, rcc) come from the
# host's Qt.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

# The Qt DLLs need the compiler's runtime DLLs anyway: kandrel.exe shares them instead of holding a
# second copy of the C++ library.
set(CMAKE_EXE_LINKER_FLAGS_INIT "")

# Toolchain files are read again for CMake's trial builds, which see only what is listed here.
set(windows_folders KANDREL_WINDOWS_QT KANDREL_WINDOWS_QRENCODE KANDREL_WINDOWS_TIFF
    KANDREL_WINDOWS_TIFF_PLUGIN)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ${windows_folders})
foreach(folder IN LISTS windows_folders)
  if(NOT IS_DIRECTORY "${${folder}}")
    message(FATAL_ERROR "${folder} must name the folder scripts/windows-deps.sh prints "
                        "(scripts/package-windows.sh passes it)")
  endif()
endforeach()

set(QT_HOST_PATH /usr)
include(${KANDREL_WINDOWS_QT}/lib/cmake/Qt6/qt.toolchain.cmake)
list(APPEND CMAKE_FIND_ROOT_PATH ${KANDREL_WINDOWS_QRENCODE})
# pkg-config answers for Windows libraries only.
set(ENV{PKG_CONFIG_LIBDIR} ${KANDREL_WINDOWS_QRENCODE}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
