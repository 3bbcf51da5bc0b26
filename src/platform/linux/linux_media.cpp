/*
 * Ejects an optical drive. It first asks udisks2 on the system bus for its managed objects and
 * ejects the first drive that looks optical; otherwise it opens the device node and issues the
 * kernel's CDROMEJECT ioctl. ejectDrive starts eject on a worker thread and returns at once. busy_
 * keeps a second request from starting another thread, and finish joins the worker before the next
 * eject and at destruction, so outcome_ is read only after a join. Outcome separates a refusal
 * from udisks, which ends the attempt, from udisks knowing no optical drive, which falls through
 * to the device node.
 */
#include "platform/linux/linux_media.h"

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMap>
#include <QStringList>
#include <QVariantMap>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/linux/bus_connection.h"
#include "platform/log.h"

namespace qv::lnx {
namespace {

constexpr int kListTimeoutMs = 5000;
// Long enough for a tray to open.
constexpr int kEjectTimeoutMs = 10000;

using Interfaces = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, Interfaces>;

enum class Outcome { NoDrive, Ejected, Failed };

// A drive counts as optical when any MediaCompatibility entry starts with "optical" (an entry
// "optical_dvd" matches); otherwise the Optical property decides.
bool isOptical(const QVariantMap& drive) {
  const QStringList media = drive.value(QStringLiteral("MediaCompatibility")).toStringList();
  for (const QString& medium : media) {
    if (medium.startsWith(QStringLiteral("optical"))) return true;
  }
  return drive.value(QStringLiteral("Optical")).toBool();
}

Outcome ejectThroughUdisks() {
  const QString service = QStringLiteral("org.freedesktop.UDisks2");
  const QString driveInterface = QStringLiteral("org.freedesktop.UDisks2.Drive");
  BusConnection bus(BusConnection::Bus::System, "media");
  // No bus and no reply both count as NoDrive, not Failed, so the device node still gets a try.
  if (!bus.connected()) return Outcome::NoDrive;
  const QDBusMessage list = QDBusMessage::createMethodCall(
      service, QStringLiteral("/org/freedesktop/UDisks2"),
      QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects"));
  const QDBusMessage objects = bus.call(list, kListTimeoutMs);
  if (objects.type() != QDBusMessage::ReplyMessage) return Outcome::NoDrive;

  // Drives in the order of their object paths.
  const auto managed = qdbus_cast<ManagedObjects>(objects.arguments().value(0));
  for (auto it = managed.cbegin(); it != managed.cend(); ++it) {
    const auto drive = it.value().find(driveInterface);
    if (drive == it.value().cend() || !isOptical(drive.value())) continue;
    QDBusMessage eject = QDBusMessage::createMethodCall(service, it.key().path(), driveInterface,
                                                        QStringLiteral("Eject"));
    // Eject takes an options dictionary, and an empty map passes none.
    eject << QVariantMap();
    const QDBusMessage reply = bus.call(eject, kEjectTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) return Outcome::Ejected;
    logLine("cannot eject " + it.key().path().toStdString() + ": " +
            reply.errorMessage().toStdString());
    // Only the first optical drive is tried; its error ends the search instead of moving on to the
    // next drive.
    return Outcome::Failed;
  }
  return Outcome::NoDrive;
}

bool ejectDevice(const std::string& device) {
  // O_NONBLOCK lets a CD-ROM node open even with no disc in the tray, which the eject ioctl needs.
  const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    // ENOENT means there is no such device node, so it is logged as no drive rather than as an
    // error.
    if (error == ENOENT) {
      logLine("no optical drive to eject");
    } else {
      logLine("cannot open " + device + ": " + std::strerror(error));
    }
    return false;
  }
  const bool ok = ::ioctl(fd, CDROMEJECT, 0) == 0;
  // errno is saved before close, which could overwrite it.
  const int error = errno;
  ::close(fd);
  if (!ok) logLine("cannot eject " + device + ": " + std::strerror(error));
  return ok;
}

}  // namespace

LinuxMedia::LinuxMedia(std::string device) : device_(std::move(device)) {}

LinuxMedia::~LinuxMedia() {
  finish();
}

bool LinuxMedia::ejectDrive() {
  // A request made while an eject runs counts as that same eject and reports true. busy_ is atomic
  // because the worker clears it.
  if (busy_) return true;
  // The last worker may have finished without being joined. Assigning to a joinable std::thread
  // calls std::terminate, so it must be joined first.
  finish();
  busy_ = true;
  worker_ = std::thread([this] {
    outcome_ = eject();
    busy_ = false;
  });
  return true;
}

bool LinuxMedia::finish() {
  if (worker_.joinable()) worker_.join();
  // If no worker was ever started, outcome_ keeps its initial true.
  return outcome_;
}

bool LinuxMedia::eject() {
  switch (ejectThroughUdisks()) {
    case Outcome::Ejected:
      return true;
    case Outcome::Failed:
      return false;
    case Outcome::NoDrive:
      break;
  }
  // No udisks2, or it knows no optical drive: the kernel's own request.
  return ejectDevice(device_);
}

}  // namespace qv::lnx
