#pragma once
// The trip list's year close commands in the tax-office mode: "Jahr abschließen…", "Jahr wieder
// öffnen…" and "Prüferpaket erstellen…". Each asks what it needs (the year, the reason, the
// folder) and reports through the message box.
class QWidget;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

namespace year_command {
inline constexpr int kCloseYear = 33100;
inline constexpr int kReopenYear = 33101;
inline constexpr int kAuditorPackage = 33102;
}  // namespace year_command

void CloseYearCommand(ApplicationContext& ctx, QWidget* parent);
void ReopenYearCommand(ApplicationContext& ctx, QWidget* parent);
void AuditorPackageCommand(ApplicationContext& ctx, QWidget* parent);

}  // namespace odolux::ui
