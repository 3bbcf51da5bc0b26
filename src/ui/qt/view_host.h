#pragma once
// Connects the program to Qt: one view per window, and one Qt timer that
// rings at the program's next wake-up.

#include <QObject>
#include <QTimer>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/program.h"
#include "runtime/wake_up.h"

namespace qv::ui {

class FormView;

class ViewHost : public FormHost, private WakeUp::Alarm {
 public:
  explicit ViewHost(Program& program);
  ~ViewHost() override;

  void created(Form& form) override;
  void closing(Form& form) override;
  void settled() override;
  void ended() override;

  FormView* view(const Form& form) const;
  // The machine resumed: Qt's timers counted only the time awake.
  void resumed() { wake_.resumed(); }

 private:
  void set(std::int64_t ms) override;
  void stop() override;

  Program& program_;
  std::unordered_map<const Form*, std::unique_ptr<FormView>> views_;
  // Views of closed windows, until the event being handled is done.
  std::vector<std::unique_ptr<FormView>> closed_;
  QTimer alarm_;
  WakeUp wake_{program_, *this};
};

}  // namespace qv::ui
