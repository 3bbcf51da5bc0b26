// The services that act on the machine. Started programs are a stand-in
// (show_state.exe); power, the display and the drive are asked for only
// through the services a dry run makes, each checked to be a stand-in before
// anything is asked of it.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/absent.h"
#include "platform/dry_run.h"
#include "platform/host.h"
#include "platform/win32/dry_run.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_process.h"

namespace qv::win {
namespace {

std::string slurp(const std::wstring& path) {
  std::ifstream in{std::filesystem::path(path)};
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string waitFor(const std::string& path) {
  for (int i = 0; i < 100; ++i) {
    std::ifstream in(path);
    std::string line;
    if (std::getline(in, line) && !line.empty()) return line;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return "<nothing>";
}

// Dry run off for the life of the object: only for the stand-in.
class RealRun {
 public:
  RealRun() { _putenv_s("QUORVANE_DRY_RUN", ""); }
  ~RealRun() { _putenv_s("QUORVANE_DRY_RUN", "1"); }
};

std::string tempFile(const char* name) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  std::string path = std::string(dir) + name + std::to_string(GetCurrentProcessId()) + ".txt";
  std::remove(path.c_str());
  return path;
}

// What Windows is asked for each of the program's commands.
TEST(Win32Process, EachCommandIsItsCommandLineInItsWindowStyle) {
  using namespace windowstyle;
  const std::string panel = "Rundll32.exe Shell32.dll,Control_RunDLL ";
  const struct {
    Command command;
    std::string line;
    int style;
  } cases[] = {
      {Command::ShutdownNow, "shutdown -s -t 0 -f", minimized},
      {Command::Shutdown, "shutdown -s -f -t 0", hidden},
      {Command::Restart, "c:\\windows\\system32\\shutdown.exe /r /t 0", minimized},
      {Command::RestartForced, "shutdown -r -f -t 0", hidden},
      {Command::PowerOptions, panel + "powercfg.cpl", minimized},
      {Command::InternetOptions, panel + "inetcpl.cpl", minimized},
      {Command::DateAndTime, panel + "Timedate.cpl", minimized},
      {Command::TaskManager, "taskmgr.exe", normal},
      {Command::SystemProperties, panel + "sysdm.cpl", minimized},
      {Command::AddRemovePrograms, panel + "appwiz.cpl", minimized},
      {Command::Calculator, "calc", minimized},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.command)));
    const CommandLine line = commandLine(c.command);
    EXPECT_EQ(line.text, c.line);
    EXPECT_EQ(line.windowStyle, c.style);
  }
}

TEST(Win32Process, StartsTheLineInTheWindowStateAskedFor) {
  RealRun real;
  struct Case {
    int style;
    const char* state;  // STARTF_USESHOWWINDOW and the show state
  };
  for (Case c : {Case{0, "1 0"}, Case{1, "1 1"}, Case{2, "1 2"}}) {
    const std::string out = tempFile("show-state-");
    ASSERT_EQ(startProgram("\"" QUORVANE_SHOW_STATE "\" " + out, c.style), Started::yes);
    EXPECT_EQ(waitFor(out), c.state) << "window style " << c.style;
    std::remove(out.c_str());
  }
  EXPECT_EQ(startProgram("\"" QUORVANE_SHOW_STATE "\" x", 7), Started::no)
      << "an unknown window style";
  EXPECT_EQ(startProgram("", 1), Started::no);
  EXPECT_EQ(startProgram("quorvane-no-such-program.exe", 1), Started::no);
}

// The lines name the system's own tools by bare names; a program of such a
// name beside this one or in the current folder must never be started.
TEST(Win32Process, ABareNameIsTheSystemFoldersProgramOnly) {
  const std::wstring system = L"C:\\windows\\system32";
  const struct {
    const wchar_t* line;
    std::optional<std::wstring> program;
  } cases[] = {
      {L"calc", system + L"\\calc.exe"},
      {L"shutdown -s -f -t 0", system + L"\\shutdown.exe"},
      {L"taskmgr.exe", system + L"\\taskmgr.exe"},
      {L"Rundll32.exe Shell32.dll,Control_RunDLL powercfg.cpl", system + L"\\Rundll32.exe"},
      {L"c:\\windows\\system32\\shutdown.exe /r /t 0", L"c:\\windows\\system32\\shutdown.exe"},
      {L"\"C:\\a b\\tool.exe\" x", L"C:\\a b\\tool.exe"},
      {L"", std::nullopt},
      {L"\"C:\\unclosed", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(narrow(c.line));
    EXPECT_EQ(programOf(c.line, system), c.program);
  }

  // For real: a stand-in planted in the current folder under a bare name.
  RealRun real;
  const std::string planted = "quorvane-planted-" + std::to_string(GetCurrentProcessId()) + ".exe";
  ASSERT_TRUE(CopyFileA(QUORVANE_SHOW_STATE, planted.c_str(), FALSE));
  const std::string out = tempFile("planted-");
  EXPECT_EQ(startProgram(planted.substr(0, planted.size() - 4) + " " + out, 1), Started::no);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(std::ifstream(out).good()) << "the planted program ran";
  DeleteFileA(planted.c_str());
}

TEST(Win32Process, ExecutablePathIsThisProgramWithForwardSlashes) {
  std::string path = Win32Process().executablePath();
  EXPECT_EQ(path.find('\\'), std::string::npos) << path;
  EXPECT_NE(path.find("/win32_platform_tests.exe"), std::string::npos) << path;
}

// The dry run main() switches on: every acting service that
// makeHostServices hands out is a stand-in, which only logs.
TEST(DryRun, EveryServiceThatActsOnTheMachineIsAStandIn) {
  ASSERT_TRUE(dryRunRequested()) << "refusing to make the services without dry run";
  DeleteFileW(dryRunLogPath().c_str());
  absent::NoTray tray;
  const std::unique_ptr<HostServices> host = makeHostServices(tray);
  Platform& p = host->platform();
  ASSERT_NE(dynamic_cast<DryRunPower*>(&p.power), nullptr);
  ASSERT_NE(dynamic_cast<DryRunProcess*>(&p.process), nullptr);
  ASSERT_NE(dynamic_cast<DryRunDisplayPower*>(&p.display), nullptr);
  ASSERT_NE(dynamic_cast<DryRunMedia*>(&p.media), nullptr);

  EXPECT_TRUE(p.power.suspend());
  EXPECT_TRUE(p.power.restartNow());
  EXPECT_TRUE(p.power.powerOff());
  EXPECT_TRUE(p.power.restart());
  EXPECT_EQ(p.process.run(Command::Shutdown), Started::yes);
  EXPECT_TRUE(p.display.displayOff());
  EXPECT_TRUE(p.media.ejectDrive());
  EXPECT_EQ(slurp(dryRunLogPath()),
            "quorvane: dry run: would suspend\n"
            "quorvane: dry run: would restart at once\n"
            "quorvane: dry run: would power off\n"
            "quorvane: dry run: would restart\n"
            "quorvane: dry run: would run Shutdown\n"
            "quorvane: dry run: would switch the display off\n"
            "quorvane: dry run: would eject the optical drive\n");
  EXPECT_NE(p.process.executablePath(), "");
}

}  // namespace
}  // namespace qv::win
