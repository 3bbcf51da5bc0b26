#pragma once
// Paints a plot model with QPainter and reports where the mouse points.

#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

namespace qv {
class Plot;
}

namespace qv::ui {

// The plot in `area` (the whole control), as the model describes it.
void paintPlot(QPainter& painter, const QRect& area, const Plot& plot);

class PlotWidget : public QWidget {
 public:
  PlotWidget(QWidget* parent, const Plot& plot);
  // The mouse at a fraction of the time axis, or gone.
  std::function<void(std::optional<double>)> hovered;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  const Plot& plot_;
};

}  // namespace qv::ui
