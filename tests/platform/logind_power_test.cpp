// The power service and the power commands of the process service, against
// python3-dbusmock's logind on a bus of the test's own. Each fixture checks
// that the logind it reaches is that mock before any power action is asked
// for: a real logind must never be reached from here.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/linux_process.h"
#include "platform/linux/logind_power.h"
#include "platform/linux/logind_sleep.h"
#include "support/captured_log.h"
#include "sysfs_tree.h"
#include "test_processes.h"

namespace qv::lnx {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Calls = std::vector<std::string>;
using test::CapturedLog;

// The bus name, object path and interface of logind, plus dbusmock's control interface. kProbe
// names the Qt connection that the tests make to the private bus.
const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");
const QString kProbe = QStringLiteral("logind-test-probe");

// This splits on newlines. A last line without a newline is still returned, and empty text gives
// no lines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Each test gets its own dbus-daemon, and DBUS_SYSTEM_BUS_ADDRESS points at it, so the services
// under test look for logind there.
class LogindOnPrivateBus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto missing = testenv::missingBusTools()) GTEST_SKIP() << *missing;
    // bus_ and env_ are optionals so that TearDown can end them in the order it needs, instead of
    // in member order.
    bus_.emplace();
    address_ = bus_->start();
    ASSERT_FALSE(address_.empty()) << "dbus-daemon gave no address";
    env_.emplace("DBUS_SYSTEM_BUS_ADDRESS", address_);
  }

  // The mock stops before its bus goes away, and the environment is restored after the bus. The
  // named probe connection is dropped, because Qt hands back an existing connection of the same
  // name, which would still point at this test's dead bus.
  void TearDown() override {
    mock_.stop();
    bus_.reset();
    env_.reset();
    QDBusConnection::disconnectFromBus(kProbe);
  }

  // Starts the logind mock and makes sure that it, on the private bus, is
  // what the services will reach.
  void startLogind(const std::string& parameters = "{}") {
    ASSERT_TRUE(mock_.start({testenv::kPython, "-m", "dbusmock", "--system", "--template", "logind",
                             "-p", parameters, "-l", log().string()}));
    QDBusConnection bus = probe();
    ASSERT_TRUE(bus.isConnected());
    bool up = false;
    // The mock is polled for up to 200 tries at 25 ms each, which is about 5 seconds, until it
    // owns logind's name.
    for (int i = 0; i < 200 && !up; ++i) {
      up = bus.interface()->isServiceRegistered(kLogind);
      if (!up) std::this_thread::sleep_for(25ms);
    }
    ASSERT_TRUE(up) << "the logind mock did not come up";
    // The services read this variable, so it must still name the private bus when the power
    // actions run.
    ASSERT_EQ(qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS").toStdString(), address_);
    const QDBusMessage xml = bus.call(QDBusMessage::createMethodCall(
        kLogind, kPath, QStringLiteral("org.freedesktop.DBus.Introspectable"),
        QStringLiteral("Introspect")));
    // Only dbusmock exports its Mock interface, so finding it in the introspection data proves the
    // name is held by the mock and not by a real logind.
    ASSERT_TRUE(xml.arguments().value(0).toString().contains(
        QStringLiteral("<interface name=\"%1\">").arg(kMock)))
        << "what answers as logind is not the mock";
  }

  QDBusConnection probe() {
    return QDBusConnection::connectToBus(QString::fromStdString(address_), kProbe);
  }

  void mockCall(const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(kLogind, kPath, kMock, method);
    call.setArguments(arguments);
    const QDBusMessage reply = probe().call(call);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  }

  // Makes logind's `method` run `code`.
  void answer(const QString& method, const QString& in, const QString& out, const QString& code) {
    // This uses dbusmock's AddMethod with the interface, the method name, the in and out
    // signatures, and Python code. Adding a method that already exists replaces it, which lets
    // each verdict override the last.
    mockCall(QStringLiteral("AddMethod"), {kManager, method, in, out, code});
  }

  void emitPrepareForSleep(bool sleeping) {
    // PrepareForSleep(true) announces a sleep and PrepareForSleep(false) announces the resume that
    // follows it.
    mockCall(QStringLiteral("EmitSignal"),
             {kManager, QStringLiteral("PrepareForSleep"), QStringLiteral("b"),
              QVariantList{QVariant::fromValue(QDBusVariant(sleeping))}});
  }

  std::filesystem::path log() const { return scratch_.root() / "logind-calls.log"; }

  std::string logText() const {
    std::ifstream in(log());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Waits, on any thread, until logind has been asked to suspend after the
  // last look at the calls.
  bool awaitSuspendRequest(std::size_t seen) const {
    // The log is polled 500 times at 10 ms each, so the wait gives up after about 5 seconds.
    for (int i = 0; i < 500; ++i) {
      const std::string text = logText();
      // The search starts at `seen`, so a suspend request from before the last look does not
      // count. " Suspend False\n" matches a non-interactive Suspend call.
      if (text.find(" Suspend False\n", std::min(seen, text.size())) != std::string::npos) {
        return true;
      }
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  // The calls logind received since the last look, without their times.
  Calls takeCalls() {
    const std::string text = logText();
    Calls calls;
    // substr throws when its start is past the end, so `seen_` is clamped to the text's size.
    for (const auto& line : lines(text.substr(std::min(seen_, text.size())))) {
      // Each log line starts with a time and a space, which is cut off here. A line with no space
      // gives npos + 1 = 0, which keeps the whole line.
      const std::string call = line.substr(line.find(' ') + 1);
      // Signals the mock emitted and calls that raised an error are left out, so only the methods
      // logind answered are counted.
      if (call.rfind("emit ", 0) != 0 && call.find(" raised: ") == std::string::npos) {
        calls.push_back(call);
      }
    }
    seen_ = text.size();
    return calls;
  }

  sysfs_test::SysfsTree scratch_;
  std::string address_;
  std::optional<testenv::ScopedEnv> env_;
  std::optional<testenv::PrivateBus> bus_;
  testenv::Child mock_;
  std::size_t seen_ = 0;
};

// Bounds short enough for tests; no test here lets logind announce a sleep
// unless it means to.
LogindPower testPower() {
  // The first bound is how long suspend waits for logind to announce the sleep, and the second is
  // how long it waits for the resume. SuspendGivesUpAfterItsBounds shows both messages.
  return LogindPower(300ms, 2s);
}

// This pairs a name for the trace output with one call on the Power interface, so the same table
// can drive each Power implementation.
struct Action {
  const char* name;
  std::function<bool(Power&)> run;
};

const Action kPowerOff{"powerOff", [](Power& p) { return p.powerOff(); }};
const Action kRestart{"restart", [](Power& p) { return p.restart(); }};
const Action kRestartNow{"restartNow", [](Power& p) { return p.restartNow(); }};
const Action kSuspend{"suspend", [](Power& p) { return p.suspend(); }};

TEST_F(LogindOnPrivateBus, EachActionAsksFirstAndReachesLogindNonInteractively) {
  ASSERT_NO_FATAL_FAILURE(startLogind());
  const struct {
    Action action;
    Calls calls;
  } cases[] = {
      {kPowerOff, {"CanPowerOff", "PowerOff False"}},
      {kRestart, {"CanReboot", "Reboot False"}},
      {kRestartNow, {"CanReboot", "Reboot False"}},
      {kSuspend, {"CanSuspend", "Suspend False"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action.name);
    LogindPower power = testPower();
    EXPECT_TRUE(c.action.run(power));
    EXPECT_EQ(takeCalls(), c.calls);
  }
}

// "challenge": polkit wants the user's password, which only an interactive
// request lets the desktop's agent ask for.
TEST_F(LogindOnPrivateBus, OnlyYesOrChallengeGoesAheadChallengeInteractivelyAndARefusalSaysWhy) {
  ASSERT_NO_FATAL_FAILURE(startLogind());
  const struct {
    Action action;
    const char* can;
    const char* method;
    const char* what;
  } actions[] = {
      {kPowerOff, "CanPowerOff", "PowerOff", "power off"},
      {kRestart, "CanReboot", "Reboot", "restart"},
      {kSuspend, "CanSuspend", "Suspend", "suspend"},
  };
  for (const auto& a : actions) {
    for (const std::string verdict : {"yes", "challenge", "na", "no", "maybe", ""}) {
      SCOPED_TRACE(std::string(a.action.name) + " after " + a.can + " \"" + verdict + "\"");
      // Each verdict replaces the Can… method, so logind answers with exactly that string. A
      // second call without this would return the previous verdict.
      ASSERT_NO_FATAL_FAILURE(answer(QString::fromLatin1(a.can), QString(), QStringLiteral("s"),
                                     QStringLiteral("ret = '%1'").arg(verdict.c_str())));
      const bool allowed = verdict == "yes" || verdict == "challenge";
      LogindPower power = testPower();
      CapturedLog log;
      EXPECT_EQ(a.action.run(power), allowed);
      const std::string err = log.take();
      const Calls asked{a.can};
      const Calls acted{a.can,
                        std::string(a.method) + (verdict == "challenge" ? " True" : " False")};
      // A refused action stops after the question and never calls the action itself.
      EXPECT_EQ(takeCalls(), allowed ? acted : asked);
      if (!allowed) {
        EXPECT_EQ(err, "quorvane: " + std::string(a.what) + " refused: " + a.can + " answered \"" +
                           verdict + "\"\n");
      }
    }
  }
}

TEST_F(LogindOnPrivateBus, ABusErrorIsAFailureOnOneLine) {
  // The bus is up but nothing owns logind's name.
  ASSERT_EQ(qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS").toStdString(), address_);
  ASSERT_TRUE(probe().isConnected());
  // Checking that nothing owns the name makes sure the errors below come from the missing service
  // and nothing else.
  ASSERT_FALSE(probe().interface()->isServiceRegistered(kLogind).value());
  for (const Action& action : {kPowerOff, kRestart, kRestartNow, kSuspend}) {
    SCOPED_TRACE(action.name);
    LogindPower power = testPower();
    CapturedLog log;
    EXPECT_FALSE(action.run(power));
    const auto err = log.takeLines();
    ASSERT_EQ(err.size(), 1u);
    // "failed: Can" shows the failure was reported at the first step, the Can… query, and on a
    // single log line.
    EXPECT_NE(err[0].find("failed: Can"), std::string::npos) << err[0];
    EXPECT_NE(err[0].find("org.freedesktop.DBus.Error.ServiceUnknown"), std::string::npos);
  }

  // logind allows the action but then fails it (a polkit refusal, an inhibitor).
  ASSERT_NO_FATAL_FAILURE(startLogind());
  for (const char* method : {"PowerOff", "Reboot", "Suspend"}) {
    // The Can… methods still answer yes from the template. Each action method takes the
    // interactive boolean, which is the "b" signature here, and raises logind's Refused error.
    ASSERT_NO_FATAL_FAILURE(answer(
        QString::fromLatin1(method), QStringLiteral("b"), QString(),
        QStringLiteral(
            "raise dbus.exceptions.DBusException('no', name='org.freedesktop.login1.Refused')")));
  }
  for (const Action& action : {kPowerOff, kRestart, kRestartNow, kSuspend}) {
    SCOPED_TRACE(action.name);
    LogindPower power = testPower();
    CapturedLog log;
    EXPECT_FALSE(action.run(power));
    const auto err = log.takeLines();
    ASSERT_EQ(err.size(), 1u);
    EXPECT_NE(err[0].find("org.freedesktop.login1.Refused"), std::string::npos) << err[0];
  }
}

// The address names a socket that does not exist in the scratch folder. All four actions together
// must fail within 1 second, so there is no connection timeout to wait for.
TEST(LogindPower, WithoutASystemBusEveryActionFailsAtOnce) {
  sysfs_test::SysfsTree scratch;
  testenv::ScopedEnv bus("DBUS_SYSTEM_BUS_ADDRESS",
                         "unix:path=" + (scratch.root() / "no-bus").string());
  LogindPower power = testPower();
  const auto start = Clock::now();
  for (const Action& action : {kPowerOff, kRestart, kRestartNow, kSuspend}) {
    SCOPED_TRACE(action.name);
    CapturedLog log;
    EXPECT_FALSE(action.run(power));
    const auto err = log.takeLines();
    ASSERT_EQ(err.size(), 1u);
    EXPECT_NE(err[0].find("failed: no system bus"), std::string::npos) << err[0];
  }
  EXPECT_LT(Clock::now() - start, 1s);
}

TEST_F(LogindOnPrivateBus, SuspendReturnsOnlyAfterTheResumeAndRunsNoEventsMeanwhile) {
  ASSERT_NO_FATAL_FAILURE(startLogind());
  std::atomic<bool> requested = false;
  Clock::time_point resumeSent;
  // `seen` is copied when the thread starts, so the thread never reads `seen_` while the main
  // thread may change it. The thread stands in for logind: 100 ms after the Suspend request it
  // announces sleep, and 400 ms later it announces the resume.
  std::thread logind([&, seen = seen_] {
    requested = awaitSuspendRequest(seen);
    if (!requested) return;
    std::this_thread::sleep_for(100ms);
    emitPrepareForSleep(true);
    std::this_thread::sleep_for(400ms);
    resumeSent = Clock::now();
    emitPrepareForSleep(false);
  });

  bool timerRan = false;
  // This zero-delay timer is queued before suspend. If it runs before suspend returns, suspend
  // must have run the caller's event loop while it waited.
  QTimer::singleShot(0, [&] { timerRan = true; });
  // The bounds of 2 s and 5 s are longer than the simulated sleep, so only the resume signal can
  // end the wait.
  LogindPower power(2s, 5s);
  const bool accepted = power.suspend();
  const auto returned = Clock::now();
  const bool timerRanDuringSuspend = timerRan;
  logind.join();

  ASSERT_TRUE(requested);
  EXPECT_TRUE(accepted);
  // resumeSent is written by the thread before it emits the resume, and join makes that write
  // visible here.
  EXPECT_GE(returned, resumeSent) << "returned before the resume";
  EXPECT_LT(returned - resumeSent, 1s) << "did not return at the resume";
  EXPECT_FALSE(timerRanDuringSuspend) << "the caller's events ran while it waited";
  QCoreApplication::processEvents();
  EXPECT_TRUE(timerRan);
}

TEST_F(LogindOnPrivateBus, SuspendGivesUpAfterItsBounds) {
  ASSERT_NO_FATAL_FAILURE(startLogind());
  const struct {
    const char* name;
    bool announceSleep;
    std::chrono::milliseconds sleepBound, awakeBound;
    const char* note;
  } cases[] = {
      {"no sleep announced", false, 300ms, 5s, "did not announce sleep within 300 ms"},
      {"no resume announced", true, 5s, 500ms, "no resume announced within 500 ms"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::thread logind([&, seen = seen_] {
      if (!c.announceSleep) return;
      // A failed ASSERT here only ends the lambda. The missing sleep announcement then also shows
      // up through the timing and the logged note below.
      ASSERT_TRUE(awaitSuspendRequest(seen));
      emitPrepareForSleep(true);
    });
    LogindPower power(c.sleepBound, c.awakeBound);
    const auto start = Clock::now();
    CapturedLog log;
    EXPECT_TRUE(power.suspend());
    const auto took = Clock::now() - start;
    const auto err = log.takeLines();
    logind.join();
    // Either bound ends the wait: 300 ms when no sleep is announced, and 500 ms when no resume
    // follows. Suspend still counts as accepted, with one line saying which bound ran out.
    EXPECT_GE(took, std::min(c.sleepBound, c.awakeBound));
    EXPECT_LT(took, 2s);
    ASSERT_EQ(err.size(), 1u);
    EXPECT_NE(err[0].find(c.note), std::string::npos) << err[0];
    EXPECT_EQ(takeCalls(), (Calls{"CanSuspend", "Suspend False"}));
  }
}

// Every resume is heard, whoever asked for the sleep, and only the resume.
TEST_F(LogindOnPrivateBus, EveryResumeLogindAnnouncesIsHeard) {
  ASSERT_NO_FATAL_FAILURE(startLogind());
  int resumes = 0;
  // ResumeWatch is used on its own here, without LogindPower asking for a sleep. The counter can
  // only rise through the Qt event loop, which is why processEvents is called below.
  logind::ResumeWatch watch([&] { ++resumes; });
  ASSERT_TRUE(watch.listening());
  for (int sleeps = 1; sleeps <= 2; ++sleeps) {
    emitPrepareForSleep(true);
    emitPrepareForSleep(false);
    // The wait lasts up to 5 seconds for the next resume. Because the sleep signal is sent first
    // as well, a count above `sleeps` would show that the watch also counted sleeps.
    for (const auto until = Clock::now() + 5s; resumes < sleeps && Clock::now() < until;) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(resumes, sleeps);
  }
}

TEST_F(LogindOnPrivateBus, OnlyThePowerCommandsReachLogindAndTheToolsGoElsewhere) {
  ASSERT_NO_FATAL_FAILURE(startLogind());
  const Calls powerOff{"CanPowerOff", "PowerOff False"};
  const Calls reboot{"CanReboot", "Reboot False"};
  const struct {
    Command command;
    Calls calls;  // none: a tool
  } cases[] = {
      {Command::ShutdownNow, powerOff},   {Command::Shutdown, powerOff},
      {Command::Restart, reboot},         {Command::RestartForced, reboot},
      {Command::PowerOptions, {}},        {Command::InternetOptions, {}},
      {Command::DateAndTime, {}},         {Command::TaskManager, {}},
      {Command::SystemProperties, {}},    {Command::AddRemovePrograms, {}},
      {Command::Calculator, {}},
  };
  LogindPower power = testPower();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.command)));
    // A fresh LinuxProcess is made for each case, and they all share one LogindPower. Without a
    // tool handler, a tool is not started and gets one log line, while power commands must log
    // nothing.
    LinuxProcess alone(power);
    CapturedLog log;
    EXPECT_EQ(alone.run(c.command), c.calls.empty() ? Started::no : Started::yes);
    EXPECT_EQ(takeCalls(), c.calls);
    EXPECT_EQ(log.takeLines().size(), c.calls.empty() ? 1u : 0u);

    std::vector<Command> handed;
    LinuxProcess withTools(power, [&](Command tool) {
      handed.push_back(tool);
      return true;
    });
    EXPECT_EQ(withTools.run(c.command), Started::yes);
    EXPECT_EQ(takeCalls(), c.calls);
    // A power command never goes to the tool handler, and each tool reaches it exactly once.
    EXPECT_EQ(handed, c.calls.empty() ? std::vector<Command>{c.command} : std::vector<Command>{});
  }
}

// The program keeps running only if it can tell a refused power command from
// one logind took.
TEST_F(LogindOnPrivateBus, APowerCommandLogindRefusesComesBackRefused) {
  // The template parameters make logind refuse power-off with "no" and reboot with "na". Each
  // power command must then come back as refused, distinct from not started.
  ASSERT_NO_FATAL_FAILURE(startLogind(R"({"CanPowerOff": "no", "CanReboot": "na"})"));
  LogindPower power = testPower();
  LinuxProcess process(power);
  for (Command command :
       {Command::Shutdown, Command::ShutdownNow, Command::Restart, Command::RestartForced}) {
    SCOPED_TRACE(std::string(nameOf(command)));
    CapturedLog log;
    EXPECT_EQ(process.run(command), Started::refused);
    EXPECT_EQ(log.takeLines().size(), 1u);
  }
  // Shutdown and ShutdownNow both ask CanPowerOff, and Restart and RestartForced both ask
  // CanReboot. None of them goes on to the action.
  EXPECT_EQ(takeCalls(), (Calls{"CanPowerOff", "CanPowerOff", "CanReboot", "CanReboot"}));
}

}  // namespace
}  // namespace qv::lnx
