/*
 * Ties the program's forms to Qt. Each created form gets a FormView stored under the form's
 * address. A closing form's view is set aside and freed after the current event. One single-shot
 * precise QTimer is the alarm that WakeUp sets and stops, and it rings WakeUp on timeout.
 */
#include "ui/qt/view_host.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "ui/qt/form_view.h"

namespace qv::ui {

ViewHost::ViewHost(Program& program) : program_(program) {
  // Windows the program places against the screen's edges need its size.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->geometry();
    // The screen size in pixels is multiplied by 15, so a 1920 by 1080 screen is passed as 28800
    // by 16200.
    program_.setScreen({r.width() * 15, r.height() * 15});
  }
  alarm_.setSingleShot(true);
  alarm_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&alarm_, &QTimer::timeout, [this] { wake_.rang(); });
}

ViewHost::~ViewHost() = default;

void ViewHost::created(Form& form) {
  views_[&form] = std::make_unique<FormView>(program_, form);
}

void ViewHost::closing(Form& form) {
  auto it = views_.find(&form);
  if (it == views_.end()) return;
  it->second->detach();
  // A widget of this view may be the one whose event is being handled.
  closed_.push_back(std::move(it->second));
  views_.erase(it);
  // Only the first view set aside posts the queued clear; views closed before that clear runs join
  // the same batch and are freed with it.
  if (closed_.size() == 1)
    QMetaObject::invokeMethod(
        &alarm_, [this] { closed_.clear(); }, Qt::QueuedConnection);
}

void ViewHost::settled() {
  for (auto& [form, view] : views_) view->flush();
  wake_.rearm();
}

void ViewHost::ended() {
  wake_.stop();
  QCoreApplication::exit(0);
}

FormView* ViewHost::view(const Form& form) const {
  auto it = views_.find(&form);
  return it == views_.end() ? nullptr : it->second.get();
}

void ViewHost::set(std::int64_t ms) {
  alarm_.start(static_cast<int>(ms));
}

void ViewHost::stop() {
  alarm_.stop();
}

}  // namespace qv::ui
