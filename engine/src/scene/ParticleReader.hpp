#pragma once

#include <string>
#include <string_view>

#include "engine/scene/EmitterDesc.hpp"

namespace engine::particles {

// A particle file as read: the description, or the stand-in and what was wrong.
struct ParticleRead {
    EmitterDesc desc;
    // "file:line: message" for the first fault; empty when the file was sound.
    std::string error;
};

// Reads a particle file's text (an XML property list with the keys of package/README.md).
// Every key must be there, once, with a value of its type and range; a file that breaks one
// of those rules gives the stand-in description with the first fault. `file` names the file
// in the message.
ParticleRead readParticleText(std::string_view text, std::string_view file);

}  // namespace engine::particles
