#pragma once

#include <string_view>

namespace orvelle {

// The name the built-in story goes by in steps and errors.
inline constexpr std::string_view kStoryName = "story.play";

// The built-in story's scenario text, compiled in from scenarios/story.play.
std::string_view builtInStory();

}  // namespace orvelle
