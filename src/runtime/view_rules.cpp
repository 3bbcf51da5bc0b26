/*
 * Geometry and visibility rules for controls on a form, worked out from each control's own place,
 * its parent chain and the form's size.
 */
#include "runtime/view_rules.h"

#include "runtime/form.h"

namespace qv {

Twips placeInWindow(const Control& control) {
  Twips at{control.left(), control.top(), control.width(), control.height()};
  // Only the parents' offsets are added; width and height stay the control's own.
  for (const Control* p = control.parent(); p; p = p->parent()) {
    at.left += p->left();
    at.top += p->top();
  }
  return at;
}

bool outsideWindow(const Control& control) {
  if (control.holder()) return true;
  const Twips at = placeInWindow(control);
  const Form& form = control.form();
  // A control that merely touches an edge counts as outside: one whose left equals the form's
  // width gets no widget.
  return at.left >= form.width() || at.top >= form.height() || at.left + at.width <= 0 ||
         at.top + at.height <= 0;
}

bool shownInWindow(const Control& control) {
  for (const Control* c = &control; c; c = c->parent())
    if (!c->visible()) return false;
  return true;
}

std::vector<Control*> menuItems(const Control& menu) {
  std::vector<Control*> items;
  for (Control* c : menu.form().controls())
    if (c->kind() == ControlKind::Menu && c->parent() == &menu && c->visible()) items.push_back(c);
  return items;
}

double fittingSize(double designSize, const std::function<bool(double size)>& fits) {
  double size = designSize;
  // For design size 10 this tries 10, 9.75 and so on down to 5.25; if none fits, the loop ends at
  // 5.0 and returns that.
  for (; size > designSize / 2; size -= 0.25)
    if (fits(size)) break;
  return size;
}

}  // namespace qv
