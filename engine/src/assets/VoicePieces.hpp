#pragma once

// The pieces of a stand-in voice as the sound manifest writes them, after "voice NAME".

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/assets/Manifests.hpp"

namespace engine {

// "tone:pluck sine 880-440 0 0.2 0.4", "noise high 0 0.05 0.3 pulse=8",
// "notes triangle 0 0.25 0.3 C5 E5 G5*2 - C6"; the message when the words are not a piece.
std::variant<VoicePiece, std::string> parseVoicePiece(std::span<const std::string_view> words);

// The frequency of a note name ("A4" is 440 Hz, "C#5", "Bb3"); nullopt when it is not one.
std::optional<double> noteFrequency(std::string_view name);

}  // namespace engine
