#pragma once
// The per-user store of strings by (application, section, key), and the
// value formats the windows use: control texts, option states as
// "True"/"False", and check box states as one-letter flags ("a", "a",
// "status") holding "0" or "1". Which control is kept where is declared once
// per window, in settings/window_settings.h.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class Program;
class Control;

// The stored value, or `fallback` when the key, its section or its
// application is missing or the store cannot be read.
std::string ReadSetting(Program& program, std::string_view app, std::string_view section,
                        std::string_view key, std::string_view fallback = "");
// Stores the value; fails (a failed statement) when the store refuses.
void WriteSetting(Program& program, std::string_view app, std::string_view section,
                  std::string_view key, std::string_view value);

// Where the store keeps a value.
struct StoreKey {
  std::string app;
  std::string section;
  std::string key;
  friend bool operator==(const StoreKey&, const StoreKey&) = default;
};

// Control keys live under ("MyApp", "Startup"): the window name, a dot and
// the control name, unless the window keeps the control under a bare key.
StoreKey controlKey(const Control& control, std::string_view bare = {});
// The same by name, for a reader without the window.
StoreKey controlKey(std::string_view window, std::string_view control);
std::string ReadSetting(Program& program, const StoreKey& at, std::string_view fallback = "");
void WriteSetting(Program& program, const StoreKey& at, std::string_view value);

// A check box's flag: (letter, letter, "status").
StoreKey flagKey(std::string_view letter);
// A flag's leading number, rounded; a missing flag reads as 0.
std::int64_t readFlag(Program& program, const StoreKey& flag);

// One persisted control, resolved from its window's table. Its kind says how
// it is kept: a chooser's or text field's text as it stands, an option as
// "True"/"False", a check box as its state in decimal.
struct StoredControl {
  Control& control;
  StoreKey where;
  // A text: put in before the store is read, and what a missing key reads as.
  // An option: "True" selects it before the store is read; a missing key
  // leaves it as it is. A box starts as designed; a missing flag reads as 0.
  std::string_view fallback;
};

// Each is one statement: a failure (a value the control rejects, a store
// that refuses) skips it alone.
void putDefault(const StoredControl& stored);
void restore(Program& program, const StoredControl& stored);
void save(Program& program, const StoredControl& stored);

}  // namespace qv
