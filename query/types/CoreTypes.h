#pragma once

#include <cstdint>

// The few types the core shares with the layers above it. The window layer passes its window
// handles through the core untouched, and the chart draws in the core's colours.

// Opaque reference to a top-level window; only the window layer knows what it points to.
using WindowHandle = void*;

// Colour in the Windows layout 0x00BBGGRR; a value of 0xFF0000nn names the system colour nn.
using TColor = std::uint32_t;
