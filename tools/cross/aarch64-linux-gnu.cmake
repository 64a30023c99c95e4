# The library for the phone's processor (64-bit ARM, where char is unsigned), built on this
# machine with Debian's cross compiler against Debian's arm64 packages of the dependencies
# (scripts/setup installs both). The dependencies' headers and libraries are found in Debian's
# multiarch folders (/usr/include/aarch64-linux-gnu, /usr/lib/aarch64-linux-gnu); programs (python3,
# javac) are the build machine's own. Test programs run under qemu-user (CMAKE_CROSSCOMPILING_EMULATOR),
# which needs no system set-up beyond the qemu-user package.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
find_program(ZUNK_QEMU_AARCH64 qemu-aarch64)
if(ZUNK_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZUNK_QEMU_AARCH64})
endif()
# pkg-config reads the arm64 modules only (minizip's).
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
