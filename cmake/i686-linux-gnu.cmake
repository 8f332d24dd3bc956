# Build for 32-bit x86 on an x86_64 Debian machine: the crossbuild-essential-i386 compilers
# and the :i386 libraries installed beside the native ones (multiarch). The machine runs i386
# programs as they are, so this is no cross build: the build runs its own generators, and Qt's
# host tools (moc, rcc) are the native ones the :i386 Qt names.
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig)
# Qt's translation tools have no :i386 package here; lupdate and lrelease are the native ones.
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
