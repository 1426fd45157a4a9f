#pragma once

#include "host/SilentPlatform.hpp"

// A silent device for engine benchmarks.
using BenchPlatform = host::SilentPlatform;
