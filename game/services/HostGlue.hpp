#pragma once

#include <string_view>

// The Java side of the host bridge on Android: the class whose static method receives the
// game's messages, and the native method through which the host calls the game.
namespace hostglue {

inline constexpr std::string_view hostClass = "co/kestrune/halcyra/orvelle/AndroidNDKHelper";
inline constexpr std::string_view receiveMethod = "RecieveCppMessage";
inline constexpr std::string_view receiveSignature = "(Ljava/lang/String;)V";
inline constexpr std::string_view nativeEntryPoint = "CPPNativeCallHandler";

}  // namespace hostglue
