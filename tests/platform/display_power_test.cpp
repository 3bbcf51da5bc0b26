/*
 * Tests that LinuxDisplayPower::displayOff turns the monitor off on X11 through DPMS and asks a
 * Wayland desktop over the session bus, and that it fails with a logged message when it cannot.
 * The XServer fixture starts a server process, reads its display number, and points DISPLAY at it.
 * XClient uses a separate xcb connection to set a known DPMS state before each call and to read
 * the result afterwards. The WaylandSession fixture puts a private session bus and
 * python3-dbusmock services in place. It then reads back what displayOff changed or called.
 */
#include <gtest/gtest.h>
#include <xcb/dpms.h>
#include <xcb/xcb.h>

#include <QDBusMessage>
#include <QDBusVariant>
#include <QStandardPaths>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/linux/linux_display_power.h"
#include "support/captured_log.h"
#include "sysfs_tree.h"
#include "test_processes.h"

namespace qv::lnx {
namespace {

using test::CapturedLog;
using testenv::Child;
using testenv::ScopedEnv;

// The DPMS state the server reports. The -1 defaults stay only when state() gets no reply, so a
// failed query never equals a real state. The defaulted == lets gtest compare whole states.
struct DpmsState {
  bool enabled = false;
  int level = -1;
  int standby = -1, suspend = -1, off = -1;
  bool operator==(const DpmsState&) const = default;
};

// gtest finds this overload to print a DpmsState in failure messages, for example "enabled, level
// 0, timeouts 600/600/600".
void PrintTo(const DpmsState& s, std::ostream* out) {
  *out << (s.enabled ? "enabled" : "disabled") << ", level " << s.level << ", timeouts "
       << s.standby << "/" << s.suspend << "/" << s.off;
}

// The display's DPMS state as the server has it, asked on a connection of
// the test's own.
class XClient {
 public:
  // xcb_connect hands back a connection object even when it fails, so callers must check ok()
  // before using it.
  explicit XClient(const std::string& display) : c_(xcb_connect(display.c_str(), nullptr)) {}
  ~XClient() { xcb_disconnect(c_); }
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool ok() const { return !xcb_connection_has_error(c_); }
  bool hasDpms() {
    // The reply is cached and owned by xcb, so it is not freed here. It is null or not present
    // when the server lacks DPMS.
    const xcb_query_extension_reply_t* dpms = xcb_get_extension_data(c_, &xcb_dpms_id);
    return dpms && dpms->present;
  }

  DpmsState state() {
    DpmsState s;
    // xcb replies are malloc'd and belong to the caller, so each one is freed through std::free
    // when it goes out of scope.
    std::unique_ptr<xcb_dpms_info_reply_t, decltype(&std::free)> info(
        xcb_dpms_info_reply(c_, xcb_dpms_info(c_), nullptr), &std::free);
    std::unique_ptr<xcb_dpms_get_timeouts_reply_t, decltype(&std::free)> timeouts(
        xcb_dpms_get_timeouts_reply(c_, xcb_dpms_get_timeouts(c_), nullptr), &std::free);
    // A missing reply, such as from a server without DPMS, leaves every field at its default, so
    // the comparisons in expectMonitorOff fail.
    if (!info || !timeouts) return s;
    s.enabled = info->state;
    s.level = info->power_level;
    s.standby = timeouts->standby_timeout;
    s.suspend = timeouts->suspend_timeout;
    s.off = timeouts->off_timeout;
    return s;
  }

  // DPMS on or off, with 10-minute idle timeouts, the monitor on.
  void reset(bool enabled) {
    // DPMS is enabled first because a forced level is only honoured while DPMS is enabled. After
    // this the monitor is on whatever state the last case left.
    xcb_dpms_enable(c_);
    xcb_dpms_force_level(c_, XCB_DPMS_DPMS_MODE_ON);
    xcb_dpms_set_timeouts(c_, 600, 600, 600);
    // Disabling comes last so the 600-second timeouts and the on level set above are what the
    // disabled state keeps.
    if (!enabled) xcb_dpms_disable(c_);
    // xcb only buffers requests. Waiting for this reply sends them and makes the server apply them
    // before the next query or the code under test runs.
    free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));  // round trip
  }

 private:
  xcb_connection_t* c_;
};

// An X server of the test's own; DISPLAY names it while the test runs.
class XServer : public ::testing::Test {
 protected:
  void start(const std::vector<std::string>& command) {
    // The first line the server prints is taken as its display number. Xvfb prints it because of
    // -displayfd 1. An empty line means the server never got that far.
    const std::string number = testenv::firstLine(server_, command);
    ASSERT_FALSE(number.empty()) << command.front() << " did not start";
    display_ = ":" + number;
    env_.emplace_back(std::make_unique<ScopedEnv>("DISPLAY", display_));
    // Unsetting WAYLAND_DISPLAY and naming the session x11 steers the code under test onto its X
    // path.
    env_.emplace_back(std::make_unique<ScopedEnv>("WAYLAND_DISPLAY", std::nullopt));
    env_.emplace_back(std::make_unique<ScopedEnv>("XDG_SESSION_TYPE", "x11"));
  }

  // The monitor goes off; DPMS ends up enabled, and idle blanking stays as
  // it was: with the timeouts it had, or none when DPMS had been off.
  void expectMonitorOff() {
    XClient x(display_);
    ASSERT_TRUE(x.ok());
    const struct {
      bool enabledBefore;
      DpmsState after;
    } cases[] = {
        {true, {true, XCB_DPMS_DPMS_MODE_OFF, 600, 600, 600}},
        {false, {true, XCB_DPMS_DPMS_MODE_OFF, 0, 0, 0}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.enabledBefore ? "DPMS enabled" : "DPMS disabled");
      x.reset(c.enabledBefore);
      // This is asserted so that displayOff is only judged from the known start: the monitor is on
      // with 600-second timeouts, and DPMS is enabled as the case says.
      ASSERT_EQ(x.state(), (DpmsState{c.enabledBefore, XCB_DPMS_DPMS_MODE_ON, 600, 600, 600}));
      EXPECT_TRUE(LinuxDisplayPower().displayOff());
      EXPECT_EQ(x.state(), c.after);
    }
  }

  Child server_;
  std::string display_;
  std::vector<std::unique_ptr<ScopedEnv>> env_;
};

// Xvfb has no DPMS extension (as of X.Org 21.1): there switching the display
// off must fail cleanly. Should a later one have it, the monitor must go off.
TEST_F(XServer, OnXvfb) {
  // The test is skipped rather than failed when the Xvfb binary cannot be found on PATH.
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
  // The ASSERTs inside start only return from start, so ASSERT_NO_FATAL_FAILURE is what stops the
  // test when the server did not come up.
  ASSERT_NO_FATAL_FAILURE(start({xvfb.toStdString(), "-displayfd", "1", "-nolisten", "tcp",
                                 "-screen", "0", "320x240x24", "+extension", "DPMS"}));
  XClient x(display_);
  ASSERT_TRUE(x.ok());
  if (x.hasDpms()) {
    expectMonitorOff();
    return;
  }
  CapturedLog log;
  EXPECT_FALSE(LinuxDisplayPower().displayOff());
  const std::string err = log.take();
  // The captured log must contain "no DPMS", so the failure is reported and not silent.
  EXPECT_NE(err.find("no DPMS"), std::string::npos) << err;
}

TEST_F(XServer, OnADisplayWithDpms) {
  if (!testenv::havePython()) GTEST_SKIP() << "the DPMS display needs python3";
  ASSERT_NO_FATAL_FAILURE(
      start({testenv::kPython, std::string(QUORVANE_TEST_DATA) + "/fake_x_dpms.py"}));
  expectMonitorOff();
}

TEST_F(XServer, AMissingDisplayLeavesTheMonitorOn) {
  if (!testenv::havePython()) GTEST_SKIP() << "the DPMS display needs python3";
  ASSERT_NO_FATAL_FAILURE(
      start({testenv::kPython, std::string(QUORVANE_TEST_DATA) + "/fake_x_dpms.py"}));
  XClient x(display_);
  ASSERT_TRUE(x.ok());
  x.reset(true);
  // These cover an empty DISPLAY and a display number no server answers on. Each ScopedEnv is made
  // inside the loop, so it lasts for one case only.
  for (const char* display : {"", ":54321"}) {
    SCOPED_TRACE(display);
    ScopedEnv other("DISPLAY", display);
    CapturedLog log;
    EXPECT_FALSE(LinuxDisplayPower().displayOff());
    EXPECT_NE(log.take(), "");
  }
  // Neither failed attempt may have touched the test's own server: its monitor is still at the on
  // level that reset(true) set.
  EXPECT_EQ(x.state().level, XCB_DPMS_DPMS_MODE_ON);
}

// Wayland desktops mocked by python3-dbusmock on a session bus of the test's
// own. An X display is named too, and must not be used.
class WaylandSession : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping before any ScopedEnv is made leaves the environment untouched for the tests that
    // are skipped.
    if (!testenv::haveDbusmock()) GTEST_SKIP() << "python3-dbusmock is not installed";
    if (bus_.start().empty()) GTEST_SKIP() << "dbus-daemon is not available";
    env_.emplace_back(std::make_unique<ScopedEnv>("DBUS_SESSION_BUS_ADDRESS", bus_.address()));
    env_.emplace_back(std::make_unique<ScopedEnv>("XDG_SESSION_TYPE", "wayland"));
    env_.emplace_back(std::make_unique<ScopedEnv>("WAYLAND_DISPLAY", "wayland-test"));
    // DISPLAY names a server that does not exist, so a fall back to X would fail rather than
    // succeed by accident.
    env_.emplace_back(std::make_unique<ScopedEnv>("DISPLAY", ":54321"));
  }

  // Serves `object` of `service` with `interface`, its calls logged.
  void mock(const char* service, const char* object, const char* interface) {
    // dbusmock serves one object with the given interface and logs each call into the scratch
    // calls.log, which the KDE test reads back.
    ASSERT_TRUE(mock_.start({testenv::kPython, "-m", "dbusmock", "--session", service, object,
                             interface, "-l", log()}));
    ASSERT_TRUE(testenv::onlyPrivateBus(bus_, "DBUS_SESSION_BUS_ADDRESS", service));
  }

  QDBusMessage call(const char* service, const char* object, const char* interface,
                    const char* method, const QVariantList& args) {
    QDBusMessage m = QDBusMessage::createMethodCall(service, object, interface, method);
    m.setArguments(args);
    // The call blocks for up to 5000 ms, so a hung mock turns into an error reply instead of
    // stopping the test.
    return bus_.probe().call(m, QDBus::Block, 5000);
  }

  std::string log() const { return (scratch_.root() / "calls.log").string(); }

  sysfs_test::SysfsTree scratch_;
  testenv::PrivateBus bus_;
  Child mock_;
  // Members are destroyed in reverse order: the environment changes first, then the mock, then the
  // bus, and the scratch folder last.
  std::vector<std::unique_ptr<ScopedEnv>> env_;
};

TEST_F(WaylandSession, AsksMutterForPowerSaveModeOff) {
  const char* mutter = "org.gnome.Mutter.DisplayConfig";
  const char* path = "/org/gnome/Mutter/DisplayConfig";
  ASSERT_NO_FATAL_FAILURE(mock(mutter, path, mutter));
  // The mock starts with PowerSaveMode at 0, so a later value of 3 can only come from displayOff.
  ASSERT_EQ(
      call(mutter, path, "org.freedesktop.DBus.Mock", "AddProperty",
           {QString(mutter), QStringLiteral("PowerSaveMode"), QVariant::fromValue(QDBusVariant(0))})
          .type(),
      QDBusMessage::ReplyMessage);

  EXPECT_TRUE(LinuxDisplayPower().displayOff());
  const QDBusMessage mode = call(mutter, path, "org.freedesktop.DBus.Properties", "Get",
                                 {QString(mutter), QStringLiteral("PowerSaveMode")});
  // Properties.Get returns the value wrapped in a QDBusVariant, which has to be unwrapped before
  // its type can be checked.
  const QVariant value = mode.arguments().value(0).value<QDBusVariant>().variant();
  EXPECT_EQ(value.typeId(), QMetaType::Int) << "PowerSaveMode is an int32";
  EXPECT_EQ(value.toInt(), 3);
}

TEST_F(WaylandSession, InvokesKdesTurnOffScreenShortcut) {
  const char* service = "org.kde.kglobalaccel";
  const char* path = "/component/org_kde_powerdevil";
  const char* component = "org.kde.kglobalaccel.Component";
  ASSERT_NO_FATAL_FAILURE(mock(service, path, component));
  // invokeShortcut is added with a single string argument and no code to run. dbusmock still logs
  // each call with its arguments, which is what the test checks for.
  ASSERT_EQ(call(service, path, "org.freedesktop.DBus.Mock", "AddMethod",
                 {QString(component), QStringLiteral("invokeShortcut"), QStringLiteral("s"),
                  QString(), QString()})
                .type(),
            QDBusMessage::ReplyMessage);

  EXPECT_TRUE(LinuxDisplayPower().displayOff());
  std::ifstream in(log());
  const std::string calls(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(calls.find("invokeShortcut \"Turn Off Screen\""), std::string::npos) << calls;
}

// No mock is started here, so neither desktop's service exists on the bus. displayOff must return
// false and say why in the log.
TEST_F(WaylandSession, FailsWhenTheDesktopHasNoWay) {
  CapturedLog log;
  EXPECT_FALSE(LinuxDisplayPower().displayOff());
  EXPECT_NE(log.take(), "");
}

}  // namespace
}  // namespace qv::lnx
