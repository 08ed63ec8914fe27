/*
 * Sends one desktop notification over D-Bus. It first checks that the notification service is
 * running or can be activated, then asks for its capabilities and escapes the body only when the
 * server reads markup. It then calls Notify and reports whether a normal reply came back. Each
 * blocking call waits at most kTimeoutMs, and the two-argument form only supplies the session bus.
 */
#include "app/ui/DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

namespace odolux::ui {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// Short: the notification must never hold up the window.
constexpr int kTimeoutMs = 1000;

}  // namespace

bool SendDesktopNotification(QDBusConnection& bus, const QString& summary, const QString& body) {
  if (!bus.isConnected()) return false;
  QDBusConnectionInterface* names = bus.interface();
  if (!names) return false;
  const bool running = names->isServiceRegistered(kService).value();
  // A service that is activatable but not yet running still counts, since the call can start it.
  if (!running && !names->activatableServiceNames().value().contains(kService)) return false;
  // A server that reads markup in the body would take a "<" or "&" of a typed text as a tag.
  QDBusMessage ask =
      QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("GetCapabilities"));
  const QDBusReply<QStringList> capabilities = bus.call(ask, QDBus::Block, kTimeoutMs);
  const bool markup =
      capabilities.isValid() && capabilities.value().contains(QStringLiteral("body-markup"));
  QDBusMessage notify =
      QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
  // Notify's arguments in order: application name, replaces-id 0 for a new notification, icon,
  // summary, body, no actions, no hints, and timeout -1 for the server's default.
  notify << QStringLiteral("Karvello Fahrtenbuch") << 0u
         << QStringLiteral("de.karvello.Fahrtenbuch") << summary
         << (markup ? body.toHtmlEscaped() : body) << QStringList() << QVariantMap() << -1;
  const QDBusMessage reply = bus.call(notify, QDBus::Block, kTimeoutMs);
  // An error reply or a timeout yields false.
  return reply.type() == QDBusMessage::ReplyMessage;
}

bool SendDesktopNotification(const QString& summary, const QString& body) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  return SendDesktopNotification(bus, summary, body);
}

}  // namespace odolux::ui
