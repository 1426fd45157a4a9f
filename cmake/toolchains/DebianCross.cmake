# Cross-compiling with one of Debian's cross compilers (g++-TRIPLET) against the libraries of
# Debian's matching foreign architecture (NAME:ARCH, installed beside the host's own under
# /usr/lib/TRIPLET), the programs run here under qemu-user. The including file sets
# orvelle_triplet, orvelle_processor and orvelle_qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${orvelle_processor})
set(CMAKE_C_COMPILER ${orvelle_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${orvelle_triplet}-g++)

# Libraries and their CMake packages are looked for under /usr/lib/TRIPLET only, never among
# the host's; header-only packages (in /usr/share and /usr/lib/cmake) serve every processor.
set(CMAKE_LIBRARY_ARCHITECTURE ${orvelle_triplet})
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${orvelle_triplet}/pkgconfig:/usr/share/pkgconfig)

# ctest, and test discovery at build time, run the built programs through the emulator, with
# the target's C library as the root of its dynamic loader.
set(CMAKE_CROSSCOMPILING_EMULATOR ${orvelle_qemu} -L /usr/${orvelle_triplet})
