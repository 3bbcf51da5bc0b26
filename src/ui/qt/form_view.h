#pragma once
// Realises any window model with Qt widgets: one widget per control at its
// twip geometry, kept in step with the model both ways. Widgets are built the
// first time the window is shown, so windows that stay hidden cost nothing.

#include <QObject>
#include <QPointer>
#include <memory>
#include <unordered_map>

#include "runtime/form.h"
#include "runtime/form_binding.h"

class QWidget;
class QMenu;

namespace qv {
class Program;
}

namespace qv::ui {

class FormWindow;

class FormView : public QObject, private FormBinding::Widgets {
 public:
  FormView(Program& program, Form& form);
  ~FormView() override;

  Form& form() const { return form_; }
  // The top-level widget; null until the window is first shown.
  QWidget* window() const;
  QWidget* widget(const Control& control) const;

  // The model is going away: stop observing it and drop the widgets.
  void detach();
  bool detached() const { return binding_.detached(); }
  // Applies updates that are cheaper in one go (list items), and shows a
  // window held back until the handler that showed it returned.
  void flush();

 private:
  bool built() const override { return !window_.isNull(); }
  void sync(Control& control, Property property) override;
  void syncWindow(Property property) override;
  void showWindow() override;
  void hideWindow() override;
  void popup(Control& menu) override;
  void saveFile();
  void copyPicture();
  void build();
  QWidget* create(Control& control, QWidget* parent);
  void syncItems(Control& control) override;
  void syncAll(Control& control);

  Program& program_;
  Form& form_;
  bool showLater_ = false;
  QPointer<FormWindow> window_;
  std::unordered_map<const Control*, QWidget*> widgets_;
  std::unique_ptr<QMenu> menu_;
  FormBinding binding_;
};

}  // namespace qv::ui
