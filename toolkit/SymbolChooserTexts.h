#pragma once
// Texts of the toolkit's symbol chooser.
namespace odolux::msg {

// "<strong>Symbol wählen</strong><br>Bitte wählen Sie ein Symbol in der Liste ..."
inline constexpr int kTextChooseSymbolHint = 29077;

}  // namespace odolux::msg
