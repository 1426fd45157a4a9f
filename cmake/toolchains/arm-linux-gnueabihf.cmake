# 32-bit ARM (armeabi-v7a, hard float): Debian's g++-arm-linux-gnueabihf, the armhf libraries,
# qemu-arm.
set(orvelle_triplet arm-linux-gnueabihf)
set(orvelle_processor armv7l)
set(orvelle_qemu qemu-arm-static)
# GCC notes on every std::vector insert that GCC 7.1 changed how such arguments are passed; all
# of the program is built by one compiler, so the note says nothing here.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
