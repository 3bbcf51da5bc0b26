/*
 * Turns the display off in the way the session type allows. On X11 it passes the DISPLAY name to
 * forceX11DisplayOff. Under Wayland it opens a session-bus connection and asks one of two desktop
 * services that has an owner, Mutter first and then KDE's kglobalaccel. Every failure goes through
 * fail, which logs the reason and returns false, so callers only see a bool. No state is kept
 * between calls, and each Wayland attempt makes its own bus connection.
 */
#include "platform/linux/linux_display_power.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>
#include <cstdlib>
#include <string>

#include "platform/linux/bus_connection.h"
#include "platform/linux/x11_dpms.h"
#include "platform/log.h"

namespace qv::lnx {
namespace {

constexpr int kCallTimeoutMs = 5000;

// An unset variable reads as an empty string, so callers compare against "" with no null check.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Under Wayland DISPLAY often names Xwayland, whose DPMS switches nothing.
bool isWayland() {
  // Either variable is enough, so a session that sets only one of them is still taken as Wayland.
  return env("XDG_SESSION_TYPE") == "wayland" || !env("WAYLAND_DISPLAY").empty();
}

bool fail(const std::string& why) {
  logLine("cannot switch the display off: " + why);
  return false;
}

// Anything other than a method reply is treated as a failure, and its error text is put in why for
// the log.
bool replied(const QDBusMessage& reply, std::string& why) {
  if (reply.type() == QDBusMessage::ReplyMessage) return true;
  why = reply.errorMessage().toStdString();
  return false;
}

bool waylandDisplayOff() {
  BusConnection bus(BusConnection::Bus::Session, "display");
  if (!bus.connected()) return fail("no session bus");
  std::string why;
  const QString mutter = QStringLiteral("org.gnome.Mutter.DisplayConfig");
  // Only one service is asked: when Mutter has an owner its answer is final, and KDE is not tried
  // even if Mutter refuses.
  if (bus.hasOwner(mutter)) {
    // Power save mode 3 is "off" (0 on, 1 standby, 2 suspend).
    QDBusMessage set = QDBusMessage::createMethodCall(
        mutter, QStringLiteral("/org/gnome/Mutter/DisplayConfig"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    // Properties.Set takes the interface name, the property name and the value wrapped in
    // QDBusVariant, so the int is sent as a D-Bus variant.
    set << mutter << QStringLiteral("PowerSaveMode")
        << QVariant::fromValue(QDBusVariant(QVariant(static_cast<int>(3))));
    if (replied(bus.call(set, kCallTimeoutMs), why)) return true;
    return fail("Mutter: " + why);
  }
  const QString kglobalaccel = QStringLiteral("org.kde.kglobalaccel");
  if (bus.hasOwner(kglobalaccel)) {
    QDBusMessage invoke = QDBusMessage::createMethodCall(
        kglobalaccel, QStringLiteral("/component/org_kde_powerdevil"),
        QStringLiteral("org.kde.kglobalaccel.Component"), QStringLiteral("invokeShortcut"));
    invoke << QStringLiteral("Turn Off Screen");
    if (replied(bus.call(invoke, kCallTimeoutMs), why)) return true;
    return fail("KDE: " + why);
  }
  return fail("this Wayland desktop offers no way to do it");
}

}  // namespace

bool LinuxDisplayPower::displayOff() {
  const bool wayland = isWayland();
  const std::string display = env("DISPLAY");
  // With neither Wayland nor a DISPLAY name there is no session to ask.
  if (!wayland && display.empty()) return fail("no display");
  if (wayland) return waylandDisplayOff();
  std::string why;
  // forceX11DisplayOff fills why on failure, and the || runs fail only when it returned false.
  return forceX11DisplayOff(display, why) || fail(why);
}

}  // namespace qv::lnx
