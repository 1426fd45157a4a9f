// Android builds only: names the host application's Java class for the engine's JNI glue.
#include "engine/bridge/AndroidHost.hpp"
#include "services/HostGlue.hpp"

namespace engine::android {

// The glue keeps these pointers for the process's life; they point at string literals.
HostClass hostClass() {
    return {.className = hostglue::hostClass.data(),
            .toHostMethod = hostglue::receiveMethod.data(),
            .fromHostMethod = hostglue::nativeEntryPoint.data()};
}

}  // namespace engine::android
