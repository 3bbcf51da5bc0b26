/*
 * Connects one Form to a view's widgets in both directions. The constructor subscribes changed()
 * to the form, which forwards model changes to the widgets. The gesture methods run model actions
 * through Program::dispatch via run(), and some then write the result back. Item changes are
 * collected until flush(). detach() unsubscribes once and stops both directions, and the
 * destructor calls it so the captured this never outlives the subscription.
 */
#include "runtime/form_binding.h"

#include "runtime/plot.h"
#include "runtime/program.h"

namespace qv {

FormBinding::FormBinding(Program& program, Form& form, Widgets& widgets)
    : program_(program), form_(form), widgets_(widgets) {
  observer_ = form_.observe([this](Control* c, Property p) { changed(c, p); });
}

FormBinding::~FormBinding() {
  detach();
}

void FormBinding::detach() {
  if (detached_) return;
  detached_ = true;
  form_.unobserve(observer_);
  pendingItems_.clear();
}

void FormBinding::changed(Control* c, Property p) {
  if (!c) {
    // A null control means a window property. Shown and Raise both resolve from visible(): showing
    // again also raises, per the view's showWindow.
    if (p != Property::Shown && p != Property::Raise)
      widgets_.syncWindow(p);
    else if (form_.visible())
      widgets_.showWindow();
    else
      widgets_.hideWindow();
    return;
  }
  // Popups go through even before the widgets are built.
  if (p == Property::PopupMenu) {
    widgets_.popup(*c);
    return;
  }
  // An unbuilt window takes the whole current state when it is first shown, so control changes are
  // dropped until then.
  if (!widgets_.built()) return;
  if (p == Property::Items) {
    // A set, so several item changes to one list cost a single rebuild at flush().
    pendingItems_.insert(c);
    return;
  }
  widgets_.sync(*c, p);
}

void FormBinding::flush() {
  for (Control* c : pendingItems_) {
    widgets_.syncItems(*c);
    widgets_.sync(*c, Property::Text);
  }
  pendingItems_.clear();
}

bool FormBinding::run(const std::function<void()>& gesture) {
  // While echoing, the widget is only reporting the view's own write, so the model is not touched.
  if (detached_ || echoing_) return false;
  program_.dispatch(gesture);
  // The gesture may have closed the window: the view has let go of it then.
  return !detached_;
}

void FormBinding::runAndShow(Control& control, Property shown,
                             const std::function<void()>& gesture) {
  // The widget is rewritten from the model after the handler, so a refused text or undone tick
  // shows correctly.
  if (run(gesture)) widgets_.sync(control, shown);
}

void FormBinding::clicked(Control& control) {
  switch (control.kind()) {
    case ControlKind::CheckBox: {
      auto& box = static_cast<CheckBox&>(control);
      runAndShow(box, Property::Value, [&box] { box.toggle(); });
      return;
    }
    case ControlKind::OptionButton: {
      auto& option = static_cast<OptionButton&>(control);
      runAndShow(option, Property::Value, [&option] { option.setValue(true); });
      return;
    }
    default:
      run([&control] { control.click(); });
      return;
  }
}

void FormBinding::edited(Control& control, std::string text) {
  runAndShow(control, Property::Text, [&control, &text] { control.setText(text); });
}

void FormBinding::picked(ComboBox& combo, int index) {
  if (index < 0) {
    // No selection changes nothing in the model; the combo just shows the model's text again.
    if (!detached_ && !echoing_) widgets_.sync(combo, Property::Text);
    return;
  }
  runAndShow(combo, Property::Text, [&combo, index] { combo.pick(index); });
}

bool FormBinding::typed(ComboBox& combo, char32_t key) {
  // When the gesture is dropped the key stays accepted.
  bool accepted = true;
  run([&] { accepted = combo.keyPress(key); });
  return accepted;
}

void FormBinding::closeRequested() {
  run([this] { program_.requestClose(form_); });
}

void FormBinding::mouseMoved(int buttons) {
  run([this, buttons] {
    if (form_.onMouseMove) form_.onMouseMove(buttons);
  });
}

}  // namespace qv

namespace qv {

void FormBinding::hovered(Plot& plot, std::optional<double> fraction) {
  run([&plot, fraction] { plot.hover(fraction); });
}

void FormBinding::copied(bool ok) {
  run([this, ok] {
    if (form_.onCopied) form_.onCopied(ok);
  });
}

void FormBinding::saved(SaveOutcome outcome) {
  run([this, outcome] {
    if (form_.onSaved) form_.onSaved(outcome);
  });
}

}  // namespace qv
