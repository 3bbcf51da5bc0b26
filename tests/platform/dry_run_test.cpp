// QUORVANE_DRY_RUN=1 applied where the Linux services are made: every
// service that acts on the machine is a stand-in that only says what it
// would do. Each is checked to be one before anything is asked of it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/absent.h"
#include "platform/dry_run.h"
#include "platform/host.h"
#include "support/captured_log.h"
#include "sysfs_tree.h"
#include "test_processes.h"

namespace qv::lnx {
namespace {

using testenv::ScopedEnv;

// Nothing of this machine in reach, should a real service be asked after
// all: no system bus, no display, the sensors and settings in a scratch
// folder.
class Isolated : public ::testing::Test {
 protected:
  sysfs_test::SysfsTree scratch_;
  ScopedEnv bus_{"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + (scratch_.root() / "no-bus").string()};
  ScopedEnv display_{"DISPLAY", std::nullopt};
  ScopedEnv wayland_{"WAYLAND_DISPLAY", std::nullopt};
  ScopedEnv sys_{"QUORVANE_SYS_ROOT", scratch_.root().string()};
  ScopedEnv proc_{"QUORVANE_PROC_ROOT", scratch_.root().string()};
  ScopedEnv config_{"XDG_CONFIG_HOME", scratch_.root().string()};
  absent::NoTray tray_;
};

TEST_F(Isolated, ADryRunReplacesEveryServiceThatActsOnTheMachine) {
  ScopedEnv dry("QUORVANE_DRY_RUN", "1");
  const std::unique_ptr<HostServices> host = makeHostServices(tray_);
  Platform& p = host->platform();
  ASSERT_NE(dynamic_cast<DryRunPower*>(&p.power), nullptr);
  ASSERT_NE(dynamic_cast<DryRunProcess*>(&p.process), nullptr);
  ASSERT_NE(dynamic_cast<DryRunDisplayPower*>(&p.display), nullptr);
  ASSERT_NE(dynamic_cast<DryRunMedia*>(&p.media), nullptr);

  test::CapturedLog log;
  EXPECT_TRUE(p.power.powerOff());
  EXPECT_TRUE(p.power.restart());
  EXPECT_TRUE(p.power.restartNow());
  EXPECT_TRUE(p.power.suspend());
  EXPECT_EQ(p.process.run(Command::Shutdown), Started::yes);
  EXPECT_EQ(p.process.run(Command::Calculator), Started::yes);
  EXPECT_TRUE(p.display.displayOff());
  EXPECT_TRUE(p.media.ejectDrive());
  EXPECT_EQ(log.takeLines(), (std::vector<std::string>{
                                 "quorvane: dry run: would power off",
                                 "quorvane: dry run: would restart",
                                 "quorvane: dry run: would restart at once",
                                 "quorvane: dry run: would suspend",
                                 "quorvane: dry run: would run Shutdown",
                                 "quorvane: dry run: would run Calculator",
                                 "quorvane: dry run: would switch the display off",
                                 "quorvane: dry run: would eject the optical drive",
                             }));
  // Where the program is reads the machine only, and is the real answer.
  EXPECT_NE(p.process.executablePath(), "");
}

TEST_F(Isolated, WithoutADryRunTheServicesAreTheSystemsOwn) {
  for (const char* value : {"", "0"}) {
    SCOPED_TRACE(value);
    ScopedEnv off("QUORVANE_DRY_RUN", value);
    const std::unique_ptr<HostServices> host = makeHostServices(tray_);
    Platform& p = host->platform();
    EXPECT_EQ(dynamic_cast<DryRunPower*>(&p.power), nullptr);
    EXPECT_EQ(dynamic_cast<DryRunProcess*>(&p.process), nullptr);
    EXPECT_EQ(dynamic_cast<DryRunDisplayPower*>(&p.display), nullptr);
    EXPECT_EQ(dynamic_cast<DryRunMedia*>(&p.media), nullptr);
  }
}

// The stand-ins leave the rest as it was: a resume still reaches the
// program, and with it the re-arm of its timers.
TEST_F(Isolated, ADryRunHearsEachResumeTheRealServicesHear) {
  struct Heard : HostServices {
    std::unique_ptr<HostServices> real;
    std::function<void()> resumed;
    Platform& platform() override { return real->platform(); }
    void onResume(std::function<void()> r) override { resumed = std::move(r); }
  };
  ScopedEnv off("QUORVANE_DRY_RUN", "0");
  auto heard = std::make_unique<Heard>();
  heard->real = makeHostServices(tray_);
  Heard& real = *heard;
  const std::unique_ptr<HostServices> host = dryRun(std::move(heard), [](const std::string&) {});
  int resumes = 0;
  host->onResume([&] { ++resumes; });
  ASSERT_TRUE(real.resumed);
  real.resumed();
  EXPECT_EQ(resumes, 1);
}

}  // namespace
}  // namespace qv::lnx
