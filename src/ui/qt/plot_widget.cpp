/*
 * Draws a plot model into a rectangle with QPainter and turns mouse moves into a position along
 * the time axis. paintPlot does all the drawing in layers: background and frame over the whole
 * area, then grid lines with value and time labels in the margins. Inside the clipped inner
 * rectangle come the dashed limit lines, the curve, the limit labels over the curve and the
 * hovered sample. The title and hover text go last, in the top margin. PlotWidget paints through
 * paintPlot and reports the mouse through its hovered callback, using the same inner rectangle.
 */
#include "ui/qt/plot_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <vector>

#include "runtime/plot.h"
#include "ui/qt/look.h"

namespace qv::ui {
namespace {

// The plotting rectangle: the area shrunk by kPlotMargins on each side, leaving room for labels
// and title.
QRect inner(const QRect& area) {
  const PlotMargins& m = kPlotMargins;
  return area.adjusted(m.left, m.top, -m.right, -m.bottom);
}

QPointF at(const QRect& r, const Plot& plot, std::int64_t time, double value) {
  return {r.left() + plot.x(time) * r.width(), r.bottom() - plot.y(value) * r.height()};
}

}  // namespace

void paintPlot(QPainter& p, const QRect& area, const Plot& plot) {
  const PlotSeries& s = plot.series();
  p.save();
  p.fillRect(area, toQColor(plot.backColour()));
  p.setPen(QColor(160, 160, 160));
  p.drawRect(area.adjusted(0, 0, -1, -1));
  QFont font = toQFont(plot.font());
  p.setFont(font);
  const QFontMetrics metrics(font);
  const QRect r = inner(area);

  // Value grid and labels.
  for (const PlotTick& t : plot.valueTicks()) {
    const int y = static_cast<int>(r.bottom() - t.at * r.height());
    p.setPen(QColor(225, 225, 225));
    p.drawLine(r.left(), y, r.right(), y);
    p.setPen(QColor(90, 90, 90));
    p.drawText(
        QRect(area.left() + 2, y - metrics.height() / 2, kPlotMargins.left - 6, metrics.height()),
        Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(t.label));
  }
  // Time labels, each centred under its place, none cut at the edges.
  for (const PlotTick& t : plot.timeTicks()) {
    const int x = static_cast<int>(r.left() + t.at * r.width());
    p.setPen(QColor(225, 225, 225));
    p.drawLine(x, r.top(), x, r.bottom());
    const QString label = QString::fromStdString(t.label);
    const int w = metrics.horizontalAdvance(label);
    // Keeps the label inside the area: with x 5 and width 40, x - w / 2 is -15, clamped to
    // area.left() + 2.
    const int left = std::clamp(x - w / 2, area.left() + 2, area.right() - w - 2);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRect(left, r.bottom() + 2, w, metrics.height()), Qt::AlignCenter, label);
  }
  p.setPen(QColor(160, 160, 160));
  p.drawRect(r);

  p.setRenderHint(QPainter::Antialiasing);
  // Widened a pixel at top, right and bottom so antialiased lines on those edges are not cut in
  // half.
  p.setClipRect(r.adjusted(0, -1, 1, 1));
  // Limit lines, dashed, their values at the right, over the curve.
  struct LimitLabel {
    QRectF box;
    QString text;
    QColor colour;
  };
  std::vector<LimitLabel> limitLabels;
  for (const PlotLine& l : s.limits) {
    // A limit outside low..high would fall outside the rectangle, so it gets neither line nor
    // label.
    if (l.value < s.low || l.value > s.high) continue;
    const double y = r.bottom() - plot.y(l.value) * r.height();
    QPen pen(toQColor(l.colour), 1, Qt::DashLine);
    p.setPen(pen);
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    const QString label = QString::fromStdString(l.label);
    // Below puts the label under the line; otherwise its bottom edge sits on the line.
    const double top = l.below ? y + 1 : y - metrics.height();
    const QRectF box(r.right() - metrics.horizontalAdvance(label) - 6, top,
                     metrics.horizontalAdvance(label) + 4, metrics.height());
    // Labels are drawn after the runs, so they stay readable over the curve.
    limitLabels.push_back({box, label, toQColor(l.colour)});
  }
  // The runs; a gap between two runs stays empty.
  const QColor line = toQColor(s.colour);
  p.setPen(QPen(line, 1.5));
  for (const auto& run : s.runs) {
    // A single sample has no segment to draw, so it becomes a filled dot; the brush is reset so
    // later paths stay unfilled.
    if (run.size() == 1) {
      p.setBrush(line);
      p.drawEllipse(at(r, plot, run[0].time, run[0].value), 1.5, 1.5);
      p.setBrush(Qt::NoBrush);
      continue;
    }
    QPainterPath path(at(r, plot, run[0].time, run[0].value));
    for (std::size_t i = 1; i < run.size(); ++i)
      path.lineTo(at(r, plot, run[i].time, run[i].value));
    p.drawPath(path);
  }
  // A translucent patch of background behind each label hides most of the curve beneath it.
  QColor veil = toQColor(plot.backColour());
  veil.setAlpha(200);
  for (const LimitLabel& l : limitLabels) {
    p.fillRect(l.box, veil);
    p.setPen(l.colour);
    p.drawText(l.box, Qt::AlignCenter, l.text);
  }
  // The hovered sample.
  if (const auto& h = plot.hovered()) {
    const QPointF point = at(r, plot, h->time, h->value);
    p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
    p.drawLine(QPointF(point.x(), r.top()), QPointF(point.x(), r.bottom()));
    p.setPen(QPen(line, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(point, 3.5, 3.5);
  }
  // Clipping is off so the title and hover text can sit in the top margin, outside r.
  p.setClipping(false);
  p.setRenderHint(QPainter::Antialiasing, false);

  // The name at the top left, the hovered sample at the top right.
  QFont bold = font;
  bold.setBold(true);
  p.setFont(bold);
  p.setPen(line);
  p.drawText(QRect(r.left(), area.top() + 2, r.width() / 2, kPlotMargins.top - 2),
             Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(plot.text()));
  p.setFont(font);
  p.setPen(QColor(40, 40, 40));
  p.drawText(QRect(r.left() + r.width() / 2, area.top() + 2, r.width() / 2, kPlotMargins.top - 2),
             Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(plot.hoverText()));
  p.restore();
}

PlotWidget::PlotWidget(QWidget* parent, const Plot& plot) : QWidget(parent), plot_(plot) {
  // Tracking delivers moves without a pressed button; the opaque flag holds because paintPlot
  // fills the whole rectangle.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintPlot(p, rect(), plot_);
}

void PlotWidget::mouseMoveEvent(QMouseEvent* event) {
  const QRect r = inner(rect());
  const double x = event->position().x();
  if (!hovered) return;
  // With r.left() 40 and width 200, x 90 reports 0.25; outside the rectangle, or with no width, it
  // reports nullopt.
  if (r.width() <= 0 || x < r.left() || x > r.right())
    hovered(std::nullopt);
  else
    hovered((x - r.left()) / r.width());
}

// Leaving the widget clears the hovered sample.
void PlotWidget::leaveEvent(QEvent*) {
  if (hovered) hovered(std::nullopt);
}

}  // namespace qv::ui
