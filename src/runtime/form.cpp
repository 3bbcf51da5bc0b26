/*
 * Keeps one window's state and tells its observers about each change. The setters store a value
 * only when it differs from the current one, then call notify with a null control and the property
 * that changed; popup passes the menu as the control instead. Observers subscribe with observe,
 * get ids counted up from one, and are called in the order they subscribed. The census counters
 * track live windows and their observers.
 */
#include "runtime/form.h"

#include <algorithm>

#include "runtime/census.h"

namespace qv {

Form::Form(Program& program, std::string name, FormDesign design)
    : program_(program),
      name_(std::move(name)),
      caption_(std::move(design.caption)),
      topmost_(design.topmost),
      taskbar_(design.taskbar),
      toolWindow_(design.toolWindow),
      left_(design.left),
      top_(design.top),
      width_(design.width),
      height_(design.height),
      back_(design.back),
      icon_(std::move(design.icon)),
      font_(std::move(design.font)) {
  ++census::forms;
}

Form::~Form() {
  // Observers still subscribed when the window dies are removed from the census here, since
  // unobserve never runs for them.
  census::observers -= static_cast<int>(observers_.size());
  --census::forms;
}

void Form::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  notify(nullptr, Property::Caption);
}

void Form::show() {
  // A second show changes no state and reports Raise instead of Shown, so the view can bring the
  // window to the front.
  if (visible_) {
    notify(nullptr, Property::Raise);
    return;
  }
  visible_ = true;
  notify(nullptr, Property::Shown);
}

void Form::hide() {
  if (!visible_) return;
  visible_ = false;
  // Hiding reports Shown as well; observers read visible() to tell which way it went.
  notify(nullptr, Property::Shown);
}

void Form::setTopmost(bool topmost) {
  if (topmost == topmost_) return;
  topmost_ = topmost;
  notify(nullptr, Property::Topmost);
}

void Form::setTaskbar(bool shown) {
  if (shown == taskbar_) return;
  taskbar_ = shown;
  notify(nullptr, Property::Taskbar);
}

void Form::setState(WindowState state) {
  if (state == state_) return;
  state_ = state;
  notify(nullptr, Property::WindowState);
}

void Form::moveTo(int left, int top) {
  if (left == left_ && top == top_) return;
  left_ = left;
  top_ = top;
  notify(nullptr, Property::Geometry);
}

Control* Form::find(std::string_view name) const {
  for (Control* c : controls_)
    if (c->name() == name) return c;
  return nullptr;
}

void Form::popup(Menu& menu) {
  notify(&menu, Property::PopupMenu);
}

void Form::saveFile(SaveRequest request) {
  saveRequest_ = std::move(request);
  notify(nullptr, Property::SaveFile);
}

void Form::copyPicture() {
  notify(nullptr, Property::CopyPicture);
}

int Form::observe(Observer observer) {
  observers_.emplace_back(nextObserver_, std::move(observer));
  ++census::observers;
  // Ids are never reused, so a stale id passed to unobserve matches nothing.
  return nextObserver_++;
}

void Form::unobserve(int id) {
  auto it = std::find_if(observers_.begin(), observers_.end(),
                         [id](const auto& o) { return o.first == id; });
  // Unknown or already removed ids are ignored, keeping the census count exact.
  if (it == observers_.end()) return;
  observers_.erase(it);
  --census::observers;
}

void Form::notify(Control* control, Property property) {
  // The size is read again on each pass, so an observer added during notification is also called
  // in that pass.
  for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i].second(control, property);
}

}  // namespace qv
