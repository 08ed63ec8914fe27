/*
 * Program name, version number and version text as compile-time constants.
 */
#pragma once

namespace odolux {
inline constexpr const char* kProgramName = "Odolux 3";
inline constexpr int kVersionNumber = 306;
inline constexpr const char* kVersionText = "Version 306";
}  // namespace odolux
