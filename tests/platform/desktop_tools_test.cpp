/*
 * Tests how the Linux desktop tools pick and start a program for a command, and how desktop
 * entries and their Exec lines are read. Machine builds a file tree with data dirs home, a and b,
 * each with its own applications folder, plus a bin folder of executable programs. Its spawn hook
 * records each argument vector instead of starting anything, so most tests compare what would have
 * been started. The table tests go through cases under SCOPED_TRACE, each with a fresh Machine.
 * The last test starts a real Python script to check the process it becomes: its arguments,
 * parent, session, stdin, descriptors and reaping.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/linux/desktop_entry.h"
#include "platform/linux/desktop_tool_table.h"
#include "platform/linux/desktop_tools.h"
#include "platform/linux/xdg_autostart.h"
#include "support/captured_log.h"
#include "sysfs_tree.h"
#include "test_files.h"
#include "test_processes.h"

namespace qv::lnx {
namespace {

using sysfs_test::SysfsTree;
using test::CapturedLog;
using testenv::ScopedEnv;

constexpr Command kPower = Command::PowerOptions;
constexpr Command kDateTime = Command::DateAndTime;
constexpr Command kSystem = Command::SystemProperties;
constexpr Command kCalc = Command::Calculator;

std::string app(const std::string& exec, const std::string& more = {}) {
  return "[Desktop Entry]\nType=Application\nName=Tool\nExec=" + exec + "\n" + more;
}

// Data dirs home, a and b (in that order), programs in bin, and a record of
// what would have been started.
class Machine {
 public:
  void entry(const std::string& dataDir, const std::string& relative, const std::string& text) {
    tree_.file(dataDir + "/applications/" + relative, text);
  }
  // Mode 0755 makes the file executable, which a tool's program must be to count as installed.
  void program(const std::string& name, const std::string& text = "#!/bin/sh\n") {
    tree_.file("bin/" + name, text);
    ::chmod(bin(name).c_str(), 0755);
  }
  std::string root() const { return tree_.root().string(); }
  std::string bin(const std::string& name) const { return root() + "/bin/" + name; }

  DesktopToolsOptions options(std::vector<std::string> desktops = {}) {
    DesktopToolsOptions o;
    o.dataDirs = {root() + "/home", root() + "/a", root() + "/b"};
    // The first search-path dir does not exist, so lookup has to skip it and go on to bin.
    o.searchPath = root() + "/nothing:" + root() + "/bin";
    o.desktops = std::move(desktops);
    o.locale = "zh_CN.UTF-8";
    // Records the argument vector and reports success without starting a process.
    o.spawn = [this](const Argv& argv) {
      started.push_back(argv);
      return true;
    };
    return o;
  }

  // What `launch` started, one argument vector or none.
  std::optional<Argv> launch(Command command, std::vector<std::string> desktops = {}) {
    started.clear();
    DesktopTools tools(options(std::move(desktops)));
    const bool ok = tools.launch(command);
    // launch must report success exactly when one program was started.
    EXPECT_EQ(ok, started.size() == 1);
    if (started.size() != 1) return std::nullopt;
    return started.front();
  }

  std::vector<Argv> started;

 private:
  SysfsTree tree_;
};

TEST(DesktopTools, StartsTheFirstInstalledToolThatFitsTheDesktop) {
  struct Case {
    const char* what;
    Command command;
    std::vector<std::string> desktops;
    std::map<std::string, std::string> entries;  // "dir/file" -> Exec, or a whole entry
    std::vector<std::string> programs;
    Argv expected;  // argv[0] relative to bin; empty: nothing is started
  };
  // Only this entry has OnlyShowIn; on XFCE it loses to a fitting tool, yet on LXQt, alone, it is
  // still started.
  const std::string gnomePower = app("gnome-control-center power", "OnlyShowIn=GNOME;Unity;\n");
  const std::string kdePower = app("systemsettings kcm_powerdevilprofilesconfig");
  const std::string xfcePower = app("xfce4-power-manager-settings");
  // All three programs exist in every power case, so only the desktop and the entries decide.
  const std::vector<std::string> powerTools = {"gnome-control-center", "systemsettings",
                                               "xfce4-power-manager-settings"};
  const Case cases[] = {
      {"earlier in the list wins",
       kCalc,
       {},
       {{"a/galculator.desktop", app("galculator")},
        {"b/org.gnome.Calculator.desktop", app("gnome-calculator")}},
       {"galculator", "gnome-calculator"},
       {"gnome-calculator"}},
      {"a tool whose program is missing is skipped",
       kCalc,
       {},
       {{"a/org.gnome.Calculator.desktop", app("gnome-calculator")},
        {"a/galculator.desktop", app("galculator")}},
       {"galculator"},
       {"galculator"}},
      {"an X toolkit program is asked to start minimized",
       kCalc,
       {},
       {},
       {"xcalc"},
       {"xcalc", "-iconic"}},
      {"a plain command with arguments, and not minimized where a normal window is wanted",
       Command::TaskManager,
       {},
       {},
       {"xterm"},
       {"xterm", "-e", "top"}},
      {"a dash of the id may be a subfolder",
       kCalc,
       {},
       {{"a/mate/calc.desktop", app("mate-calc")}},
       {"mate-calc"},
       {"mate-calc"}},
      {"GNOME's panel on GNOME",
       kPower,
       {"ubuntu", "GNOME"},
       {{"a/gnome-power-panel.desktop", gnomePower},
        {"a/kcm_powerdevilprofilesconfig.desktop", kdePower},
        {"a/xfce4-power-manager-settings.desktop", xfcePower}},
       powerTools,
       {"gnome-control-center", "power"}},
      {"on Xfce the panels of GNOME and KDE give way",
       kPower,
       {"XFCE"},
       {{"a/gnome-power-panel.desktop", gnomePower},
        {"a/kcm_powerdevilprofilesconfig.desktop", kdePower},
        {"a/xfce4-power-manager-settings.desktop", xfcePower}},
       powerTools,
       {"xfce4-power-manager-settings"}},
      {"KDE's module on KDE",
       kPower,
       {"KDE"},
       {{"a/gnome-power-panel.desktop", gnomePower},
        {"a/kcm_powerdevilprofilesconfig.desktop", kdePower},
        {"a/xfce4-power-manager-settings.desktop", xfcePower}},
       powerTools,
       {"systemsettings", "kcm_powerdevilprofilesconfig"}},
      {"another desktop's tool is better than none",
       kPower,
       {"LXQt"},
       {{"a/gnome-power-panel.desktop", gnomePower}},
       powerTools,
       {"gnome-control-center", "power"}},
      {"NotShowIn turns a tool away",
       kCalc,
       {"KDE"},
       {{"a/org.gnome.Calculator.desktop", app("gnome-calculator", "NotShowIn=KDE;\n")},
        {"a/org.kde.kcalc.desktop", app("kcalc")}},
       {"gnome-calculator", "kcalc"},
       {"kcalc"}},
      {"a command candidate",
       kDateTime,
       {"KDE"},
       {},
       {"systemsettings"},
       {"systemsettings", "kcm_clock"}},
      {"nothing installed", kPower, {"GNOME"}, {}, powerTools, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Machine m;
    for (const auto& [file, text] : c.entries) {
      const auto slash = file.find('/');
      // Splits at the first slash only, so "a/mate/calc.desktop" goes to dir a as
      // mate/calc.desktop.
      m.entry(file.substr(0, slash), file.substr(slash + 1), text);
    }
    for (const auto& p : c.programs) m.program(p);
    Argv expected = c.expected;
    // Expected argv[0] is a name in bin, made absolute here: gnome-calculator becomes
    // <root>/bin/gnome-calculator.
    if (!expected.empty()) expected.front() = m.bin(expected.front());
    const auto started = m.launch(c.command, c.desktops);
    // value_or turns "nothing started" into an empty argv, matching cases whose expected is empty.
    EXPECT_EQ(started.value_or(Argv{}), expected);
  }
}

TEST(DesktopTools, TheFirstDataDirWithAnIdDecidesForIt) {
  // The user's data home goes before the system's dirs, and an entry there
  // that may not be used hides the system's one of the same id.
  const std::string calculator = "org.gnome.Calculator.desktop";
  const struct {
    const char* what;
    std::string homeEntry;
    std::string expected;
  } cases[] = {
      {"a usable entry at home wins", app("gnome-calculator --from-home"), "gnome-calculator"},
      {"Hidden", app("gnome-calculator", "Hidden=true\n"), "galculator"},
      {"TryExec names no program", app("gnome-calculator", "TryExec=no-such-program\n"),
       "galculator"},
      {"the program is missing", app("no-such-program"), "galculator"},
      {"a terminal program", app("gnome-calculator", "Terminal=true\n"), "galculator"},
      {"not an application", "[Desktop Entry]\nType=Link\nURL=file:///\n", "galculator"},
      {"Exec with an open quote", app("\"gnome-calculator"), "galculator"},
      {"no Desktop Entry group", "[Desktop Action x]\nExec=gnome-calculator\n", "galculator"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Machine m;
    m.program("gnome-calculator");
    m.program("galculator");
    // Each home entry has the same id as b's gnome-calculator entry; an unusable one must hide b's
    // entry, leaving galculator.
    m.entry("home", calculator, c.homeEntry);
    m.entry("b", calculator, app("gnome-calculator --from-system"));
    m.entry("b", "galculator.desktop", app("galculator"));
    ScopedEnv home("XDG_DATA_HOME", m.root() + "/home");
    ScopedEnv dataDirs("XDG_DATA_DIRS", "relative/dir:" + m.root() + "/b");
    DesktopToolsOptions options = m.options();
    options.dataDirs = xdgDataDirs();
    // The relative dir in XDG_DATA_DIRS is dropped, and dir a is not used at all.
    ASSERT_EQ(options.dataDirs, (std::vector<std::string>{m.root() + "/home", m.root() + "/b"}));
    const auto argv = DesktopTools(options).resolve(kCalc);
    ASSERT_TRUE(argv);
    EXPECT_EQ(argv->front(), m.bin(c.expected));
    if (c.expected == "gnome-calculator") {
      // The home entry's own arguments show that it, not b's entry, was used.
      EXPECT_EQ(argv->back(), "--from-home");
    }
  }
}

TEST(DesktopTools, DataDirsDefaultAsTheBaseDirectoryRulesSay) {
  ScopedEnv home("HOME", "/home/someone");
  {
    ScopedEnv dataHome("XDG_DATA_HOME", std::nullopt);
    ScopedEnv dataDirs("XDG_DATA_DIRS", std::nullopt);
    // With both variables unset, the data home is $HOME/.local/share, followed by /usr/local/share
    // and /usr/share.
    EXPECT_EQ(xdgDataDirs(), (std::vector<std::string>{"/home/someone/.local/share",
                                                       "/usr/local/share", "/usr/share"}));
  }
  ScopedEnv dataHome("XDG_DATA_HOME", "relative");
  ScopedEnv dataDirs("XDG_DATA_DIRS", "/opt/share::/x");
  // A relative XDG_DATA_HOME falls back to the default, and the empty element between the colons
  // is skipped.
  EXPECT_EQ(xdgDataDirs(),
            (std::vector<std::string>{"/home/someone/.local/share", "/opt/share", "/x"}));
}

// The power commands go to logind: no desktop tool stands for them.
TEST(DesktopTools, ThePowerCommandsHaveNoTools) {
  Machine m;
  m.program("gnome-calculator");
  // A working calculator shows that tools exist, yet none is used for these commands; each attempt
  // logs exactly one line.
  m.entry("a", "org.gnome.Calculator.desktop", app("gnome-calculator"));
  for (Command command :
       {Command::ShutdownNow, Command::Shutdown, Command::Restart, Command::RestartForced}) {
    SCOPED_TRACE(std::string(nameOf(command)));
    CapturedLog log;
    EXPECT_FALSE(m.launch(command));
    EXPECT_EQ(log.takeLines().size(), 1u);
  }
}

TEST(DesktopTools, EveryToolOfTheProgramHasTools) {
  // Compared as a vector, so the order of the commands is checked too.
  EXPECT_EQ(DesktopTools::commands(),
            (std::vector<Command>{kPower, Command::InternetOptions, kDateTime,
                                  Command::TaskManager, kSystem, Command::AddRemovePrograms,
                                  kCalc}));
}

// Every desktop entry the table names is one that a Debian 12 package ships,
// as scripts/desktop-tool-packages.py found in the packages' file lists; the
// list names nothing the table has dropped.
TEST(DesktopTools, EveryEntryOfTheTableIsOneADebianPackageShips) {
  std::set<std::string> named;
  for (const auto& tool : tools::kTools)
    for (const auto& candidate : tool.candidates)
      if (candidate.name.ends_with(".desktop")) named.emplace(candidate.name);
  std::ifstream list(std::string(QUORVANE_TEST_DATA) + "/desktop-tools/debian12.txt");
  ASSERT_TRUE(list) << "run scripts/desktop-tool-packages.py";
  std::set<std::string> shipped;
  // Lines that are empty or start with # are skipped, and only the text before the first space
  // counts: "x.desktop pkg" gives x.desktop.
  for (std::string line; std::getline(list, line);)
    if (!line.empty() && line.front() != '#') shipped.insert(line.substr(0, line.find(' ')));
  // Set equality checks both ways: no name missing from the list, and none in the list but not in
  // the table.
  EXPECT_EQ(named, shipped);
}

// Some desktops have no such tool of their own; nothing installed to stand
// in, the line says so rather than only that nothing is installed.
TEST(DesktopTools, ADesktopWithoutAToolOfItsOwnSaysSo) {
  const struct {
    Command command;
    std::string desktop;
    const char* said;
  } cases[] = {
      {kDateTime, "XFCE", "XFCE has no date and time settings of its own"},
      {kDateTime, "MATE", "MATE has no date and time settings of its own"},
      {kSystem, "MATE", "MATE has no system information of its own"},
      {kSystem, "LXQt", "LXQt has no system information of its own"},
      {kDateTime, "GNOME", "no tool for"},
      {kSystem, "XFCE", "no tool for"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desktop + " " + std::string(nameOf(c.command)));
    Machine m;
    CapturedLog log;
    EXPECT_FALSE(m.launch(c.command, {c.desktop}));
    const std::string err = log.take();
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    // Nothing is installed in these cases, and the failure is one log line naming the reason.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  // Another desktop's tool stands in where one is installed.
  Machine m;
  m.program("hardinfo");
  m.entry("a", "hardinfo.desktop", app("hardinfo"));
  EXPECT_EQ(m.launch(kSystem, {"LXQt"}), Argv{m.bin("hardinfo")});
}

TEST(DesktopEntry, ExecSplitsIntoArgumentsAsTheRulesSay) {
  const ExecFields fields{"计算器", "accessories-calculator", "/usr/share/applications/c.desktop"};
  const struct {
    std::string exec;  // after the string escapes
    std::optional<Argv> argv;
  } cases[] = {
      {"gnome-control-center power", Argv{"gnome-control-center", "power"}},
      {"  app   two  spaces ", Argv{"app", "two", "spaces"}},
      {"app %U", Argv{"app"}},
      {"app %f %F %u %d %D %n %N %v %m x", Argv{"app", "x"}},
      {"app --file=%f", Argv{"app", "--file="}},
      {"app 100%% %%", Argv{"app", "100%", "%"}},
      {"app %i", Argv{"app", "--icon", "accessories-calculator"}},
      {"app -qwindowtitle %c %k", Argv{"app", "-qwindowtitle", "计算器", fields.file}},
      {R"("/opt/My App/run" "a \"b\" \`c\` \$d \\e \x")",
       Argv{"/opt/My App/run", R"(a "b" `c` $d \e \x)"}},
      {R"(app "" x)", Argv{"app", "", "x"}},
      {R"(app a"b c"d)", Argv{"app", "ab cd"}},
      {R"(app $HOME;rm * `id` 'q')", Argv{"app", "$HOME;rm", "*", "`id`", "'q'"}},
      {R"(app "open)", std::nullopt},
      {"", std::nullopt},
      {"%U", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exec);
    EXPECT_EQ(splitExec(c.exec, fields), c.argv);
  }
}

TEST(DesktopEntry, ExecIsUnescapedAsAStringBeforeItIsUnquoted) {
  // Four backslashes in the file are one in the argument; \s is a space.
  const auto entry = parseDesktopEntry(
      "# comment\n[Desktop Entry]\r\nName = Calc\nName[zh]=计算器\n"
      "Exec = app \"a\\\\\\\\b\" c\\sd %c\nOnlyShowIn=GNOME;X\\;Y;\n"
      "[Desktop Action new]\nExec=other\nName=Other\n");
  ASSERT_TRUE(entry);
  // The escaped semicolon stays inside the value instead of splitting the list.
  EXPECT_EQ(entry->onlyShowIn, (std::vector<std::string>{"GNOME", "X;Y"}));
  // zh_CN.UTF-8 finds Name[zh] by dropping the country and encoding; de_DE has no match and gets
  // Name.
  EXPECT_EQ(localizedName(*entry, "zh_CN.UTF-8"), "计算器");
  EXPECT_EQ(localizedName(*entry, "de_DE"), "Calc");
  // entry->exec comes from the Desktop Entry group, not the action, and %c takes the first field.
  EXPECT_EQ(splitExec(entry->exec, {localizedName(*entry, "zh_TW"), "", ""}),
            (Argv{"app", "a\\b", "c", "d", "计算器"}));

  // What the autostart entry writes reads back as the same one program.
  for (const std::string path : {"/usr/bin/quorvane", "/opt/a b/q\"uo`te$\\x%y", "/tmp/ü 100%"}) {
    SCOPED_TRACE(path);
    const auto exec = execValue(path);
    ASSERT_TRUE(exec);
    const auto written = parseDesktopEntry("[Desktop Entry]\nExec=" + *exec + "\n");
    ASSERT_TRUE(written);
    // Quotes, backticks, dollars, backslashes, percents and spaces in the path survive execValue
    // and parsing as one argument.
    EXPECT_EQ(splitExec(written->exec), Argv{path});
  }
}

// Stands in for a tool: writes down how it was started, then waits.
const std::string kStandIn = std::string("#!") + testenv::kPython + R"(
import json, os, sys, time
record = os.path.join(os.path.dirname(sys.argv[0]), 'record.json')
seen = {'argv': sys.argv, 'pid': os.getpid(), 'ppid': os.getppid(), 'sid': os.getsid(0),
        'fds': sorted(int(fd) for fd in os.listdir('/proc/self/fd')),
        'stdin': os.readlink('/proc/self/fd/0')}
with open(record + '.new', 'w') as out:
    json.dump(seen, out)
os.rename(record + '.new', record)
time.sleep(30)
)";

bool gone(pid_t pid) {
  // A zombie still has a /proc entry, so this is true only after the process has been reaped.
  return !std::filesystem::exists("/proc/" + std::to_string(pid));
}

TEST(DesktopTools, StartsTheToolItselfWithoutAShellAndReapsIt) {
  if (!testenv::havePython()) GTEST_SKIP() << "the stand-in needs python3";
  Machine m;
  m.program("galculator", kStandIn);
  // Text a shell would expand, run or split differently.
  m.entry("a", "galculator.desktop", app(R"(galculator "two words" $(touch pwned) ;&| * %U)"));
  DesktopToolsOptions options = m.options();
  options.spawn = nullptr;  // the real thing
  DesktopTools tools(options);

  // A descriptor without close-on-exec must not reach the tool.
  const int leaked = ::dup2(STDERR_FILENO, 57);
  ASSERT_EQ(leaked, 57);
  const auto before = std::chrono::steady_clock::now();
  ASSERT_TRUE(tools.launch(kCalc));
  // The script sleeps for 30 seconds, so returning within a second shows launch does not wait for
  // it.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
  ::close(leaked);

  const std::string record = m.root() + "/bin/record.json";
  // Polls for up to 200 × 25 ms, that is 5 seconds; the script renames its record into place, so a
  // file that exists is complete.
  for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  const QJsonObject seen =
      QJsonDocument::fromJson(QByteArray::fromStdString(slurp(record))).object();
  ASSERT_FALSE(seen.isEmpty()) << "the stand-in did not run";
  Argv argv;
  for (const auto& a : seen["argv"].toArray()) argv.push_back(a.toString().toStdString());
  // The quoted words stay one argument, $(touch pwned) splits on its space into two literal
  // arguments, and %U is dropped.
  EXPECT_EQ(argv, (Argv{m.bin("galculator"), "two words", "$(touch", "pwned)", ";&|", "*"}));
  const pid_t pid = seen["pid"].toInt();
  EXPECT_EQ(seen["ppid"].toInt(), ::getpid()) << "something stood between us and the tool";
  // The script leads its own session, so it was started with a new session.
  EXPECT_EQ(seen["sid"].toInt(), pid) << "the tool shares our session";
  EXPECT_EQ(seen["stdin"].toString(), "/dev/null");
  EXPECT_FALSE(seen["fds"].toArray().contains(57)) << "a descriptor of ours leaked";

  // Once it ends it is reaped: no zombie is left behind.
  ASSERT_GT(pid, 1);
  ::kill(pid, SIGTERM);
  // The test never waits for the child itself, so the /proc entry vanishing shows DesktopTools
  // reaped it.
  for (int i = 0; i < 200 && !gone(pid); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_TRUE(gone(pid)) << slurp("/proc/" + std::to_string(pid) + "/stat");

  // A program that cannot be executed is a failure, and leaves no child.
  m.program("galculator", "#!/no/such/interpreter\n");
  CapturedLog log;
  EXPECT_FALSE(tools.launch(kCalc));
  EXPECT_NE(log.take().find("could not start"), std::string::npos);
  // ECHILD means this process has no children left at all: the first script was reaped, and the
  // failed start left none.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace qv::lnx
