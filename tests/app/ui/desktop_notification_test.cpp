// The desktop notification on a private session bus of its own (a real dbus-daemon): a
// notification service that is not there is skipped without a word, one that is there gets the
// summary and the body, escaped only when it reads markup in the body.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QThread>
#include <QVariantMap>
#include <mutex>

#include "app/ui/DesktopNotification.h"

namespace odolux {
namespace {

// Serves the notification interface on the private bus: its capabilities include body-markup only
// when m_markup is set, and it keeps the last summary and body sent to Notify.
class FakeNotifications : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  explicit FakeNotifications(bool markup) : m_markup(markup) {}

  std::pair<QString, QString> Received() {
    // Notify runs on the service thread while the test reads here on the main thread, so both take
    // the mutex.
    std::lock_guard lock(m_mutex);
    return {m_summary, m_body};
  }

 public slots:
  QStringList GetCapabilities() {
    // body-markup is the capability that makes the sender escape the body.
    return m_markup ? QStringList{"body", "body-markup"} : QStringList{"body"};
  }
  // The parameters follow the freedesktop Notify call: application name, replaced id, icon,
  // summary, body, actions, hints and timeout; only summary and body are kept.
  uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
              const QStringList&, const QVariantMap&, int) {
    std::lock_guard lock(m_mutex);
    m_summary = summary;
    m_body = body;
    // A fixed notification id; no test looks at it.
    return 7;
  }

 private:
  bool m_markup;
  std::mutex m_mutex;
  QString m_summary, m_body;
};

class DesktopNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // --print-address=1 writes the new bus's address to stdout, read below as the first line.
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    ASSERT_TRUE(daemon.waitForStarted(5000));
    ASSERT_TRUE(daemon.waitForReadyRead(5000));
    address = QString::fromUtf8(daemon.readLine()).trimmed();
    ASSERT_FALSE(address.isEmpty());
    // The connection is named so that TearDown can disconnect it by that name.
    client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, "client"));
    ASSERT_TRUE(client->isConnected());
  }
  void TearDown() override {
    if (service) {
      // The service connection was made on the service thread, so it is closed there, and the call
      // blocks until it is before the thread is stopped.
      QMetaObject::invokeMethod(
          service.get(), [] { QDBusConnection::disconnectFromBus("service"); },
          Qt::BlockingQueuedConnection);
      thread.quit();
      thread.wait();
    }
    // The client goes before the daemon is killed, so no connection is left on a vanished bus.
    client.reset();
    QDBusConnection::disconnectFromBus("client");
    daemon.kill();
    daemon.waitForFinished(5000);
  }

  // The service answers on a thread of its own, as another program would.
  void StartService(bool markup) {
    service = std::make_unique<FakeNotifications>(markup);
    // The thread runs before the object moves to it, so the lambda below can execute there.
    thread.start();
    service->moveToThread(&thread);
    bool registered = false;
    const QString at = address;
    FakeNotifications* object = service.get();
    // BlockingQueuedConnection waits for the lambda, so registered, captured by reference, is set
    // before the assertion reads it.
    QMetaObject::invokeMethod(
        object,
        [&registered, at, object] {
          QDBusConnection bus = QDBusConnection::connectToBus(at, "service");
          // ExportAllSlots puts GetCapabilities and Notify on the standard object path.
          registered = bus.registerService("org.freedesktop.Notifications") &&
                       bus.registerObject("/org/freedesktop/Notifications", object,
                                          QDBusConnection::ExportAllSlots);
        },
        Qt::BlockingQueuedConnection);
    ASSERT_TRUE(registered);
  }

  QProcess daemon;
  QString address;
  std::unique_ptr<QDBusConnection> client;
  QThread thread;
  std::unique_ptr<FakeNotifications> service;
};

TEST_F(DesktopNotificationTest, WithoutTheServiceNothingIsSent) {
  // A fresh bus has no notification service, and a socket path that does not exist gives no bus at
  // all; both give false.
  EXPECT_FALSE(ui::SendDesktopNotification(*client, "Termine fällig", "HU/AU"));
  QDBusConnection none =
      QDBusConnection::connectToBus(QString("unix:path=/nonexistent/bus"), "none");
  EXPECT_FALSE(ui::SendDesktopNotification(none, "Termine fällig", "HU/AU"));
  QDBusConnection::disconnectFromBus("none");
}

TEST_F(DesktopNotificationTest, TheServiceGetsTheTextEscapedOnlyWhereItReadsMarkup) {
  StartService(true);
  ASSERT_TRUE(ui::SendDesktopNotification(*client, "Termine fällig: VW K-AB 1",
                                          "Bremsen <b>hinten</b> & vorne"));
  // The summary arrives unchanged; in the body <, > and & arrive as entities.
  EXPECT_EQ(service->Received(),
            std::make_pair(QString("Termine fällig: VW K-AB 1"),
                           QString("Bremsen &lt;b&gt;hinten&lt;/b&gt; &amp; vorne")));
}

TEST_F(DesktopNotificationTest, APlainTextServiceGetsTheTextAsItIs) {
  StartService(false);
  ASSERT_TRUE(ui::SendDesktopNotification(*client, "Termine fällig", "Bremsen <b>hinten</b>"));
  EXPECT_EQ(service->Received().second, QString("Bremsen <b>hinten</b>"));
}

}  // namespace
}  // namespace odolux

#include "desktop_notification_test.moc"
