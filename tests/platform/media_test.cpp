/*
 * Checks that LinuxMedia ejects a drive through udisks2, mocked by dbusmock on a dbus-daemon of
 * the test's own, and that the CD-ROM device it falls back to is a file in the scratch folder.
 * SetUp starts the bus and points DBUS_SYSTEM_BUS_ADDRESS at it. Each test then calls startUdisks
 * with the template's parameters, calls ejectDrive and then finish, and reads the mock's call log
 * to see which drives were ejected. ejectDrive only starts the request, and finish waits for it
 * and gives the outcome.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/linux/linux_media.h"
#include "support/captured_log.h"
#include "sysfs_tree.h"
#include "test_processes.h"

namespace qv::lnx {
namespace {

using testenv::Child;
using test::CapturedLog;
using testenv::ScopedEnv;
// Prefix of a drive's object path; ejected() strips it, so "/org/freedesktop/UDisks2/drives/b_dvd"
// comes back as "b_dvd", the key used in the template's "drives".
constexpr const char* kDrives = "/org/freedesktop/UDisks2/drives/";

// udisks2 mocked on a system bus of the test's own. The CD-ROM device the
// service falls back to is a path in the test's scratch folder, never the
// machine's /dev/sr0.
class EjectOnPrivateBus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testenv::haveDbusmock()) GTEST_SKIP() << "python3-dbusmock is not installed";
    if (bus_.start().empty()) GTEST_SKIP() << "dbus-daemon is not available";
    // Kept in env_ so the variable is restored when the fixture is destroyed.
    env_.emplace_back(std::make_unique<ScopedEnv>("DBUS_SYSTEM_BUS_ADDRESS", bus_.address()));
  }

  void startUdisks(const std::string& parameters) {
    // Ends any earlier mock, then waits until the UDisks2 name has no owner, so the check below
    // cannot be answered by the old process.
    mock_.stop();
    ASSERT_TRUE(bus_.waitForName(QStringLiteral("org.freedesktop.UDisks2"), false));
    ASSERT_TRUE(mock_.start({testenv::kPython, "-m", "dbusmock", "-t",
                             std::string(QUORVANE_TEST_DATA) + "/dbusmock/udisks2.py", "-p",
                             parameters, "-l", log()}));
    // A failed ASSERT only returns from this helper; callers wrap it in ASSERT_NO_FATAL_FAILURE so
    // that the test stops too.
    ASSERT_TRUE(testenv::onlyPrivateBus(bus_, "DBUS_SYSTEM_BUS_ADDRESS",
                                        QStringLiteral("org.freedesktop.UDisks2")));
  }

  std::string device() const { return (scratch_.root() / "sr0").string(); }
  std::string log() const { return (scratch_.root() / "udisks-calls.log").string(); }

  // The drives udisks ejected, in order.
  std::vector<std::string> ejected() const {
    // If the log file does not exist yet, the stream fails and calls is empty, so the result is an
    // empty vector.
    std::ifstream in(log());
    const std::string calls(std::istreambuf_iterator<char>(in), {});
    std::vector<std::string> drives;
    const std::regex line(" Ejected " + std::string(kDrives) + "(\\S+)");
    for (std::sregex_iterator it(calls.begin(), calls.end(), line), end; it != end; ++it) {
      drives.push_back((*it)[1]);
    }
    return drives;
  }

  sysfs_test::SysfsTree scratch_;
  testenv::PrivateBus bus_;
  Child mock_;
  std::vector<std::unique_ptr<ScopedEnv>> env_;
};

// Each case runs against a fresh mock: whether finish succeeds, which drives were ejected, and
// whether anything was logged.
TEST_F(EjectOnPrivateBus, EjectsTheFirstOpticalDriveOnly) {
  const struct {
    const char* what;
    std::string drives;  // the template's "drives"
    bool result;
    std::vector<std::string> ejected;
  } cases[] = {
      {"a DVD writer beside a disk and a card reader",
       R"({"a_card": {"MediaCompatibility": ["flash_sd"], "MediaRemovable": true},
           "b_dvd": {"MediaCompatibility": ["optical_cd", "optical_dvd_r"],
                     "MediaRemovable": true}})",
       true,
       {"b_dvd"}},
      {"a drive known as optical by its inserted disc",
       R"({"a_usb": {"MediaRemovable": true}, "b_cd": {"Optical": true}})",
       true,
       {"b_cd"}},
      {"two optical drives",
       R"({"cd1": {"MediaCompatibility": ["optical_cd"]},
                                 "cd2": {"MediaCompatibility": ["optical_cd"]}})",
       true,
       {"cd1"}},
      {"udisks cannot eject it",
       R"({"cd": {"MediaCompatibility": ["optical_cd"], "EjectFails": true}})",
       false,
       {}},
      {"removable media that are not optical", R"({"card": {"MediaRemovable": true}})", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(
        startUdisks(R"({"disks": {"sda": 310.0}, "drives": )" + c.drives + "}"));
    CapturedLog log;
    LinuxMedia media(device());
    // ejectDrive returns true even when the eject later fails; the outcome only shows in finish.
    EXPECT_TRUE(media.ejectDrive());
    EXPECT_EQ(media.finish(), c.result);
    const std::string err = log.take();
    EXPECT_EQ(ejected(), c.ejected);
    // An error is logged exactly when finish fails.
    EXPECT_EQ(err.empty(), c.result) << err;
  }
}

TEST_F(EjectOnPrivateBus, NoOpticalDriveAnywhereIsAFailure) {
  // No drives in the template, so the service has to fall back to the device path.
  ASSERT_NO_FATAL_FAILURE(startUdisks(R"({"disks": {"sda": 310.0}})"));
  // No device node, and a file that is no CD-ROM (the eject request fails).
  for (const bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "not a CD-ROM" : "no device");
    // Creates a regular file holding "x", which exists but cannot be ejected as a CD-ROM.
    if (exists) std::ofstream(device()) << "x";
    CapturedLog log;
    LinuxMedia media(device());
    EXPECT_TRUE(media.ejectDrive());
    EXPECT_FALSE(media.finish());
    const std::string err = log.take();
    // Each failure logs exactly one line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  EXPECT_EQ(ejected(), std::vector<std::string>{});

  // Without udisks at all.
  mock_.stop();
  CapturedLog log;
  // With no udisks on the bus, eject() returns false.
  EXPECT_FALSE(LinuxMedia(device()).eject());
}

// A tray takes seconds to open: the request returns at once and the drive
// opens on a thread of its own; a second request meanwhile is the same one.
TEST_F(EjectOnPrivateBus, TheRequestReturnsAtOnceAndTheDriveOpensMeanwhile) {
  ASSERT_NO_FATAL_FAILURE(startUdisks(
      R"({"drives": {"cd": {"MediaCompatibility": ["optical_cd"], "EjectSeconds": 1.5}}})"));
  using Clock = std::chrono::steady_clock;
  LinuxMedia media(device());
  const auto start = Clock::now();
  EXPECT_TRUE(media.ejectDrive());
  // The second request returns true, yet the log shows "cd" ejected only once.
  EXPECT_TRUE(media.ejectDrive());
  // The 1.5 s eject delay has not been waited for yet, so both calls return well under 500 ms.
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_TRUE(media.finish());
  // finish waits until the slow eject has ended.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(1500));
  EXPECT_EQ(ejected(), std::vector<std::string>{"cd"});
}

}  // namespace
}  // namespace qv::lnx
