#pragma once

// Asking the driver to wait for the display on every buffer swap, through whichever GLX
// extension it offers.
enum class SwapControl { none, ext, mesa, sgi };

// The extension to use from a GLX extension string, matched by whole names: EXT first, then
// MESA, then SGI.
SwapControl pickSwapControl(const char* glxExtensions);

// Sets the swap interval of the current drawable; true when the driver took it. Needs a
// current GLX context.
bool requestSwapInterval(int interval);

namespace swap_interval_detail {
// Where the GLX extension string and functions come from; replaceable for tests.
extern const char* (*glxExtensions)();
using Procedure = void (*)();
extern Procedure (*lookUp)(const char* name);
}  // namespace swap_interval_detail
