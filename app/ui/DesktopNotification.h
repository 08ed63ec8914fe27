#pragma once
// A desktop notification through the freedesktop notification service on the session bus
// (org.freedesktop.Notifications). Without a session bus or without the service nothing is
// shown and nothing is said: the window shows the same.
#include <QString>

class QDBusConnection;

namespace odolux::ui {

// Sends the notification on `bus`; false when no service took it.
bool SendDesktopNotification(QDBusConnection& bus, const QString& summary, const QString& body);
// The same on the session bus.
bool SendDesktopNotification(const QString& summary, const QString& body);

}  // namespace odolux::ui
