#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class HostBridge;
}

// Android builds only: the JNI glue between the host bridge and the host application's Java
// class. The engine knows no game, so the game names that class and its two methods. The
// Android platform sends through sendToHost() and connects each run's bridge for the way in.
namespace engine::android {

// A host class and its two bridge methods, both taking one String and returning nothing.
struct HostClass {
    // In JNI's slash form ("org/example/app/Helper").
    const char* className = nullptr;
    // The class's static method that receives each text the game sends.
    const char* toHostMethod = nullptr;
    // The class's native method through which the host calls the game; the glue registers it.
    const char* fromHostMethod = nullptr;
};

// Defined by the game; asked once, when the library is loaded.
HostClass hostClass();

// Routes the host's calls to `bridge` from now on; nullptr drops them (between runs). Called
// on the engine's thread, which from then on is the only thread whose calls are delivered.
void connectBridge(HostBridge* bridge);

// How many host calls came from another thread than the engine's: each was dropped without
// touching the game and reported on the error output.
std::uint64_t strayHostCalls();

// Passes one text to the host's static method; false when the glue is not loaded or the
// Java side threw.
[[nodiscard]] bool sendToHost(std::string_view text);

}  // namespace engine::android
