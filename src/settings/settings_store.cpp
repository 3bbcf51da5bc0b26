/*
 * Reads and writes named values through the platform's settings store, and maps each stored
 * control to its key. Controls are keyed under the "MyApp"/"Startup" section as "Form.Control"
 * unless given a bare key, and flags live under their letter. putDefault, restore and save treat
 * option buttons, check boxes and all other controls differently by their kind.
 */
#include "settings/settings_store.h"

#include "runtime/control.h"
#include "runtime/convert.h"
#include "runtime/failure.h"
#include "runtime/form.h"
#include "runtime/program.h"

namespace qv {
namespace {
constexpr std::string_view kApp = "MyApp";
constexpr std::string_view kSection = "Startup";
}  // namespace

std::string ReadSetting(Program& program, std::string_view app, std::string_view section,
                        std::string_view key, std::string_view fallback) {
  auto stored = program.platform().settings.read(app, section, key);
  // A key the store does not hold yields the fallback, so an empty fallback reads as "".
  return stored ? *stored : std::string(fallback);
}

void WriteSetting(Program& program, std::string_view app, std::string_view section,
                  std::string_view key, std::string_view value) {
  // A refused write becomes a failure rather than a silent loss.
  if (!program.platform().settings.write(app, section, key, value))
    fail("the settings store refused the write");
}

std::string ReadSetting(Program& program, const StoreKey& at, std::string_view fallback) {
  return ReadSetting(program, at.app, at.section, at.key, fallback);
}

void WriteSetting(Program& program, const StoreKey& at, std::string_view value) {
  WriteSetting(program, at.app, at.section, at.key, value);
}

StoreKey controlKey(const Control& control, std::string_view bare) {
  // An empty bare name derives the key from the window and control names, e.g. "Form13.Combo1".
  return {std::string(kApp), std::string(kSection),
          bare.empty() ? control.form().name() + "." + control.name() : std::string(bare)};
}

StoreKey controlKey(std::string_view window, std::string_view control) {
  return {std::string(kApp), std::string(kSection),
          std::string(window) + "." + std::string(control)};
}

// The letter serves as both application and section, and the key is always "status".
StoreKey flagKey(std::string_view letter) {
  return {std::string(letter), std::string(letter), "status"};
}

std::int64_t readFlag(Program& program, const StoreKey& flag) {
  return whole(lead(ReadSetting(program, flag)));
}

void putDefault(const StoredControl& s) {
  attempt([&] {
    switch (s.control.kind()) {
      case ControlKind::OptionButton:
        // An option button keeps its current value when its fallback is empty, and a check box is
        // never reset here.
        if (!s.fallback.empty()) static_cast<OptionButton&>(s.control).setValue(truth(s.fallback));
        break;
      case ControlKind::CheckBox:
        break;
      default:
        s.control.setText(s.fallback);
    }
  });
}

void restore(Program& program, const StoredControl& s) {
  attempt([&] {
    switch (s.control.kind()) {
      case ControlKind::OptionButton:
        // Option buttons and check boxes ignore the fallback: a missing key reads as "" and is
        // converted from there.
        static_cast<OptionButton&>(s.control).setValue(truth(ReadSetting(program, s.where)));
        break;
      case ControlKind::CheckBox:
        static_cast<CheckBox&>(s.control).setValue(readFlag(program, s.where));
        break;
      default:
        s.control.setText(ReadSetting(program, s.where, s.fallback));
    }
  });
}

void save(Program& program, const StoredControl& s) {
  attempt([&] {
    std::string value;
    switch (s.control.kind()) {
      case ControlKind::OptionButton:
        // Each kind is written back as text in the same form that restore reads.
        value = truthText(static_cast<const OptionButton&>(s.control).value());
        break;
      case ControlKind::CheckBox:
        value = text(static_cast<const CheckBox&>(s.control).value());
        break;
      default:
        value = s.control.text();
    }
    WriteSetting(program, s.where, value);
  });
}

}  // namespace qv
