# 64-bit ARM (arm64-v8a): Debian's g++-aarch64-linux-gnu, the arm64 libraries, qemu-aarch64.
set(orvelle_triplet aarch64-linux-gnu)
set(orvelle_processor aarch64)
set(orvelle_qemu qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
