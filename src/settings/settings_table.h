#pragma once
// A window's persisted fields, declared once in its table
// (settings/window_settings.h): each control, where the store keeps it, what
// it holds before the store is read, and the button whose click saves it. The
// window's creation puts the defaults in and restores every field in the
// table's order; each apply button writes its own fields; every other reader
// asks the table for the key.

#include <array>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "runtime/control.h"
#include "runtime/control_array.h"
#include "runtime/program.h"
#include "settings/settings_store.h"

namespace qv {

// A persisted control of window W. Its kind says how it is kept (a text, an
// option, a check box's letter flag); an array keeps each member under its own
// name, in order.
template <class W>
using Field = std::variant<ComboBox W::*, TextBox W::*, OptionButton W::*, CheckBox W::*,
                           ControlArray<ComboBox> W::*>;

template <class W>
struct Setting {
  Field<W> field;
  // A check box's flag letter; otherwise a bare key, or empty for
  // "<window>.<control>".
  std::string_view key;
  // As StoredControl::fallback (settings_store.h).
  std::string_view fallback;
  // The buttons whose click writes it.
  std::array<CommandButton W::*, 2> savedBy{};

  // Kept under a bare key ("Option1") instead of "<window>.<control>".
  constexpr Setting under(std::string_view bare) const {
    Setting s = *this;
    s.key = bare;
    return s;
  }
  // Written by a second button too.
  constexpr Setting orBy(CommandButton W::*button) const {
    Setting s = *this;
    s.savedBy[1] = button;
    return s;
  }
  // An option selected before the store is read.
  constexpr Setting selected() const {
    Setting s = *this;
    s.fallback = "True";
    return s;
  }
  constexpr bool writtenBy(CommandButton W::*button) const {
    return button && (savedBy[0] == button || savedBy[1] == button);
  }
  bool writtenBy(const W& w, const CommandButton& button) const {
    for (CommandButton W::*b : savedBy)
      if (b && &(w.*b) == &button) return true;
    return false;
  }
};

// The rows of a table.
template <class W, class C>
constexpr Setting<W> text(C W::*field, std::string_view fallback, CommandButton W::*savedBy) {
  return {field, {}, fallback, {savedBy, nullptr}};
}
template <class W>
constexpr Setting<W> option(OptionButton W::*field, CommandButton W::*savedBy) {
  return {field, {}, {}, {savedBy, nullptr}};
}
template <class W>
constexpr Setting<W> flag(CheckBox W::*field, std::string_view letter, CommandButton W::*savedBy) {
  return {field, letter, {}, {savedBy, nullptr}};
}

// Specialised for each window that keeps settings, in window_settings.h:
//   static constexpr Setting<W> fields[]: in the order the window's creation
//     reads them; each button writes its fields in this order too, unless
//   static constexpr Field<W> writeOrder[] (optional) lists them: every field
//     of a button that writes in an order of its own, in that order.
template <class W>
struct Settings;

namespace settings_detail {

template <class W>
constexpr bool same(const Field<W>& a, const Field<W>& b) {
  return a.index() == b.index() &&
         std::visit([&](auto m) { return m == std::get<decltype(m)>(b); }, a);
}

template <class W>
constexpr bool hasWriteOrder = requires {
  Settings<W>::writeOrder;
};

template <class W>
constexpr const Setting<W>* rowOf(const Field<W>& field) {
  for (const Setting<W>& row : Settings<W>::fields)
    if (same<W>(row.field, field)) return &row;
  return nullptr;
}

template <class W>
constexpr bool listed(const Field<W>& field) {
  if constexpr (hasWriteOrder<W>) {
    for (const Field<W>& f : Settings<W>::writeOrder)
      if (same<W>(f, field)) return true;
  }
  return false;
}

// The table's own rules, checked when it compiles: each field once, and a
// write order that names only fields of the table and, for each of its
// buttons, every field that button writes.
template <class W>
constexpr bool wellFormed() {
  const auto& rows = Settings<W>::fields;
  for (std::size_t i = 0; i < std::size(rows); ++i)
    for (std::size_t j = i + 1; j < std::size(rows); ++j)
      if (same<W>(rows[i].field, rows[j].field)) return false;
  if constexpr (hasWriteOrder<W>) {
    // By index: the sanitizers' builds cannot compare a pointer into the
    // table with null at compile time.
    for (const Field<W>& f : Settings<W>::writeOrder) {
      std::size_t row = std::size(rows);
      for (std::size_t i = 0; i < std::size(rows); ++i)
        if (same<W>(rows[i].field, f)) row = i;
      if (row == std::size(rows)) return false;
      for (CommandButton W::*button : rows[row].savedBy)
        for (const Setting<W>& other : rows)
          if (other.writtenBy(button) && !listed<W>(other.field)) return false;
    }
  }
  return true;
}

template <class W>
void resolve(W& w, const Setting<W>& row, std::vector<StoredControl>& out) {
  std::visit(
      [&](auto member) {
        auto& control = w.*member;
        using C = std::remove_reference_t<decltype(control)>;
        if constexpr (std::is_same_v<C, ControlArray<ComboBox>>) {
          for (ComboBox& c : control) out.push_back({c, controlKey(c), row.fallback});
        } else if constexpr (std::is_same_v<C, CheckBox>) {
          out.push_back({control, flagKey(row.key), row.fallback});
        } else {
          out.push_back({control, controlKey(control, row.key), row.fallback});
        }
      },
      row.field);
}

}  // namespace settings_detail

// Every persisted control of the window, in the order its creation reads them.
template <class W>
std::vector<StoredControl> readOrder(W& w) {
  std::vector<StoredControl> out;
  for (const Setting<W>& row : Settings<W>::fields) settings_detail::resolve(w, row, out);
  return out;
}

// The controls the button writes, in its order.
template <class W>
std::vector<StoredControl> writeOrder(W& w, const CommandButton& button) {
  std::vector<StoredControl> out;
  if constexpr (settings_detail::hasWriteOrder<W>) {
    for (const Field<W>& f : Settings<W>::writeOrder) {
      const Setting<W>* row = settings_detail::rowOf<W>(f);
      if (row->writtenBy(w, button)) settings_detail::resolve(w, *row, out);
    }
    if (!out.empty()) return out;
  }
  for (const Setting<W>& row : Settings<W>::fields)
    if (row.writtenBy(w, button)) settings_detail::resolve(w, row, out);
  return out;
}

// The first step of the window's creation: every default, in table order.
template <class W>
void putDefaults(W& w) {
  for (const StoredControl& s : readOrder(w)) putDefault(s);
}
// The defaults of the fields one button writes (a "默认" button).
template <class W>
void putDefaults(W& w, const CommandButton& button) {
  for (const StoredControl& s : writeOrder(w, button)) putDefault(s);
}

// Each field from the store, one statement each: a click that an assignment
// runs (a box or option that changes) runs in the middle of the sequence.
template <class W>
void restoreSettings(W& w) {
  for (const StoredControl& s : readOrder(w)) restore(w.program(), s);
}

// What the button's click writes, in its order.
template <class W>
void saveSettings(W& w, const CommandButton& button) {
  for (const StoredControl& s : writeOrder(w, button)) save(w.program(), s);
}

// A field's default, for the code that puts it in again.
template <class W, class C>
constexpr std::string_view defaultOf(C W::*field) {
  return settings_detail::rowOf<W>(field)->fallback;
}

// Where a check box's flag is kept, for a reader that does without the window.
template <class W>
StoreKey flagOf(CheckBox W::*box) {
  return flagKey(settings_detail::rowOf<W>(box)->key);
}

}  // namespace qv
