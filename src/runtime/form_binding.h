#pragma once
// Binds a window model to its view, without the toolkit: every view routes
// the model's changes and the user's gestures through here, so the rules are
// one.
// - A change of the model goes to the widgets at once, but a window not yet
//   built waits for its first show, which builds it with the current state,
//   and new list items wait until the outermost handler returns (flush()).
// - A gesture of the user runs as one handler through the program's
//   dispatcher, so that a window it closes goes only once it returns; then
//   the view shows what the model made of it (a list may refuse a text, a
//   handler may undo a tick).
// - What a widget reports while the view writes the model's state into it
//   is that write coming back, not the user, and is dropped.
// - Once the view lets go of the window nothing reaches either side.

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

#include "runtime/control.h"
#include "runtime/form.h"

namespace qv {

class Form;
class Plot;
class Program;

class FormBinding {
 public:
  // What the view does with its toolkit.
  class Widgets {
   public:
    virtual ~Widgets() = default;
    // Whether the window's widgets exist yet.
    virtual bool built() const = 0;
    // Writes the model's property of a control, or of the window, into the
    // widgets.
    virtual void sync(Control& control, Property property) = 0;
    // A list's items, its text shown again after them.
    virtual void syncItems(Control& list) = 0;
    virtual void syncWindow(Property property) = 0;
    // Shows the window, built on its first show, and brings it to the front.
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    virtual void popup(Control& menu) = 0;
  };

  FormBinding(Program& program, Form& form, Widgets& widgets);
  ~FormBinding();
  FormBinding(const FormBinding&) = delete;
  FormBinding& operator=(const FormBinding&) = delete;

  // The window is going: stop observing it; from now on nothing reaches it.
  void detach();
  bool detached() const { return detached_; }
  // Applies the changes kept for one go (list items).
  void flush();

  // Held while the view writes the model's state into its widgets.
  class Echo {
   public:
    explicit Echo(bool& echoing) : echoing_(echoing), before_(echoing) { echoing_ = true; }
    ~Echo() { echoing_ = before_; }
    Echo(const Echo&) = delete;
    Echo& operator=(const Echo&) = delete;

   private:
    bool& echoing_;
    bool before_;
  };
  [[nodiscard]] Echo echo() { return Echo(echoing_); }

  // A click (or the keyboard's press) on a control: a check box toggles, an
  // option button becomes selected, anything else runs its click action.
  void clicked(Control& control);
  // The user changed the text of a text box or an editable list.
  void edited(Control& control, std::string text);
  // The user picked item `index` of a list; -1, none.
  void picked(ComboBox& combo, int index);
  // A key typed into an editable list; false when the model discards it.
  bool typed(ComboBox& combo, char32_t key);
  // The window's close box.
  void closeRequested();
  // The mouse moved over the window with buttons held: 1 left, 2 right,
  // 4 middle.
  void mouseMoved(int buttons);
  // The mouse is at `fraction` of a plot's time axis; none: it left the plot.
  void hovered(Plot& plot, std::optional<double> fraction);
  // What became of the window's save request.
  void saved(SaveOutcome outcome);
  // Whether the window's picture reached the clipboard.
  void copied(bool ok);

 private:
  void changed(Control* control, Property property);
  // Runs the gesture; false when it was dropped or its window went meanwhile.
  bool run(const std::function<void()>& gesture);
  void runAndShow(Control& control, Property shown, const std::function<void()>& gesture);

  Program& program_;
  Form& form_;
  Widgets& widgets_;
  int observer_ = 0;
  bool detached_ = false;
  bool echoing_ = false;
  std::unordered_set<Control*> pendingItems_;
};

}  // namespace qv
