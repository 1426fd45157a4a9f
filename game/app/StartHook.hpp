#pragma once

#include <memory>

#include "engine/app/Application.hpp"

// The host's native start hook (an engine::StartHook): the one application object of a run.
std::unique_ptr<engine::Application> createGameApplication();
