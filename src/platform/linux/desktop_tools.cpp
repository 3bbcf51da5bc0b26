/*
 * Finds and starts the desktop's own program for each tool command listed in kTools. launch looks
 * the command up, then a Resolver walks its candidates twice, turning each into an argument vector
 * whose first element is an absolute path, either from a desktop entry found under the data dirs
 * or from a command on the search path. The first candidate that resolves is spawned, and each
 * failure is logged with its reason. The free functions read the environment that supplies the
 * defaults of DesktopToolsOptions.
 */
#include "platform/linux/desktop_tools.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/linux/config_home.h"
#include "platform/linux/desktop_entry.h"
#include "platform/linux/desktop_tool_table.h"
#include "platform/linux/detached_spawn.h"
#include "platform/log.h"

namespace qv::lnx {
namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Empty pieces are dropped, so "a::b" and ":a:b:" both give {"a", "b"} and an empty text gives
// none; callers rely on this when they read a piece's first character.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  while (true) {
    const auto at = text.find(separator);
    if (!text.substr(0, at).empty()) parts.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

bool contains(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool isFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Quoted where needed, for the lines in the log.
std::string describe(const Argv& argv) {
  std::string out;
  for (const auto& a : argv) {
    if (!out.empty()) out += ' ';
    // An empty argument, or one holding a space, tab, newline, quote, backslash, dollar or
    // backtick, is wrapped in double quotes; quotes inside it are not escaped.
    const bool quote = a.empty() || a.find_first_of(" \t\n\"'\\$`") != std::string::npos;
    out += quote ? '"' + a + '"' : a;
  }
  return out;
}

class Resolver {
 public:
  explicit Resolver(const DesktopToolsOptions& options) : options_(options) {}

  std::optional<Argv> resolve(const tools::Tool& tool) const {
    // Tools that fit the running desktop first; any installed one after.
    for (const bool strict : {true, false}) {
      for (const auto& candidate : tool.candidates) {
        if (candidate.name.empty()) continue;
        if (strict && !candidate.desktop.empty() &&
            !contains(options_.desktops, candidate.desktop)) {
          continue;
        }
        std::optional<Argv> argv = candidate.name.ends_with(".desktop")
                                       ? fromEntry(std::string(candidate.name), strict)
                                       : fromCommand(candidate.name);
        if (argv) return argv;
      }
    }
    return std::nullopt;
  }

 private:
  // The program's absolute path: as given when it has a slash, else the first
  // executable of that name on the search path.
  std::optional<std::string> findProgram(const std::string& name) const {
    if (name.find('/') != std::string::npos) {
      // A name with a slash is taken only as an absolute path to an executable regular file; a
      // relative one such as "bin/x" is refused.
      if (name.front() == '/' && isExecutableFile(name)) return name;
      return std::nullopt;
    }
    for (const auto& dir : split(options_.searchPath, ':')) {
      if (dir.front() != '/') continue;  // never the current folder
      const std::string path = dir + "/" + name;
      if (isExecutableFile(path)) return path;
    }
    return std::nullopt;
  }

  std::optional<Argv> fromCommand(std::string_view command) const {
    Argv argv = split(command, ' ');
    const auto program = findProgram(argv.front());
    if (!program) return std::nullopt;
    argv.front() = *program;
    return argv;
  }

  // The file that holds a desktop-file id: the first data dir that has it
  // wins. An id's dashes may stand for subfolders ("kde4-kcalc.desktop" is
  // also kde4/kcalc.desktop).
  std::optional<std::string> findEntry(const std::string& id) const {
    std::vector<std::size_t> dashes;
    for (std::size_t i = 0; i < id.size(); ++i) {
      if (id[i] == '-') dashes.push_back(i);
    }
    // Each dash may stay or become a slash, giving 2^n spellings with mask 0 the id as written:
    // "gnome-power-panel.desktop" also tries "gnome/power-panel.desktop",
    // "gnome-power/panel.desktop" and "gnome/power/panel.desktop". Beyond six dashes only the id
    // as written is tried, capping the lookups at 64 per dir.
    const std::size_t variants = dashes.size() <= 6 ? std::size_t{1} << dashes.size() : 1;
    // Dirs form the outer loop, so any spelling found in a higher dir wins over every spelling in
    // a lower one.
    for (const auto& dir : options_.dataDirs) {
      for (std::size_t mask = 0; mask < variants; ++mask) {
        std::string relative = id;
        for (std::size_t bit = 0; bit < dashes.size(); ++bit) {
          if (mask & (std::size_t{1} << bit)) relative[dashes[bit]] = '/';
        }
        const std::string path = dir + "/applications/" + relative;
        if (isFile(path)) return path;
      }
    }
    return std::nullopt;
  }

  bool fitsDesktop(const DesktopEntry& entry) const {
    const auto shown = [this](const std::string& d) { return contains(options_.desktops, d); };
    // Rejected when a non-empty OnlyShowIn names none of the current desktops, or when NotShowIn
    // names any of them.
    if (!entry.onlyShowIn.empty() &&
        std::none_of(entry.onlyShowIn.begin(), entry.onlyShowIn.end(), shown)) {
      return false;
    }
    return std::none_of(entry.notShowIn.begin(), entry.notShowIn.end(), shown);
  }

  // The entry that owns the id decides: one hidden or not installed in a
  // higher data dir hides those below it. Terminal programs are left out:
  // there is no terminal to start them in.
  std::optional<Argv> fromEntry(const std::string& id, bool strict) const {
    const auto path = findEntry(id);
    if (!path) return std::nullopt;
    const auto entry = readDesktopEntry(*path);
    if (!entry || entry->hidden || entry->terminal || entry->type != "Application") {
      return std::nullopt;
    }
    if (strict && !fitsDesktop(*entry)) return std::nullopt;
    // TryExec has to resolve like the program itself, otherwise the entry counts as not installed.
    if (!entry->tryExec.empty() && !findProgram(entry->tryExec)) return std::nullopt;
    auto argv =
        splitExec(entry->exec, {localizedName(*entry, options_.locale), entry->icon, *path});
    if (!argv) return std::nullopt;
    // The Exec line's program is replaced by its absolute path, as spawn expects argv[0] to be
    // absolute.
    const auto program = findProgram(argv->front());
    if (!program) return std::nullopt;
    argv->front() = *program;
    return argv;
  }

  const DesktopToolsOptions& options_;
};

const tools::Tool* findTool(Command command) {
  for (const auto& tool : tools::kTools) {
    if (tool.command == command) return &tool;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> xdgDataDirs() {
  std::vector<std::string> dirs;
  std::string home = env("XDG_DATA_HOME");
  // A relative or empty XDG_DATA_HOME gives way to ~/.local/share; with no home directory either,
  // no user dir is added.
  if (home.empty() || home.front() != '/') {
    home = homeDirectory();
    if (!home.empty()) home += "/.local/share";
  }
  if (!home.empty() && home.front() == '/') dirs.push_back(home);
  std::string system = env("XDG_DATA_DIRS");
  // An empty variable, not only an unset one, falls back to the default pair.
  if (system.empty()) system = "/usr/local/share:/usr/share";
  for (auto& dir : split(system, ':')) {
    if (dir.front() == '/') dirs.push_back(std::move(dir));
  }
  return dirs;
}

std::vector<std::string> currentDesktops() {
  return split(env("XDG_CURRENT_DESKTOP"), ':');
}

std::string programSearchPath() {
  const char* path = std::getenv("PATH");
  return path ? path : "/usr/local/bin:/usr/bin:/bin";
}

std::string messageLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // The first non-empty variable wins, so an LC_ALL set to "" falls through to LC_MESSAGES.
    if (!env(name).empty()) return env(name);
  }
  return {};
}

DesktopTools::DesktopTools(DesktopToolsOptions options) : options_(std::move(options)) {
  // The default spawn counts only a positive result of spawnDetached as started.
  if (!options_.spawn) options_.spawn = [](const Argv& argv) { return spawnDetached(argv) > 0; };
}

std::optional<Argv> DesktopTools::resolve(Command command) const {
  const tools::Tool* tool = findTool(command);
  if (!tool) return std::nullopt;
  // A fresh Resolver for each call; it borrows options_ only for the length of the call.
  return Resolver(options_).resolve(*tool);
}

bool DesktopTools::launch(Command command) {
  const std::string name(nameOf(command));
  const tools::Tool* tool = findTool(command);
  if (!tool) {
    logLine("no desktop tool stands for " + name);
    return false;
  }
  const auto argv = resolve(command);
  if (!argv) {
    // The log names a missing tool of the desktop's own only when a running desktop is listed in
    // lackedBy; otherwise it says that no tool is installed.
    for (const auto desktop : tool->lackedBy) {
      if (desktop.empty() || !contains(options_.desktops, desktop)) continue;
      logLine(std::string(desktop) + " has no " + std::string(tool->what) +
              " of its own, and no other desktop's is installed, for " + name);
      return false;
    }
    logLine("no tool for " + name + " is installed");
    return false;
  }
  if (!options_.spawn(*argv)) {
    logLine("could not start " + describe(*argv));
    return false;
  }
  return true;
}

std::vector<Command> DesktopTools::commands() {
  std::vector<Command> out;
  for (const auto& tool : tools::kTools) out.push_back(tool.command);
  return out;
}

}  // namespace qv::lnx
