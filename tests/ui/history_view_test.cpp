// The history window, offscreen, after hours of changing readings and a
// sleep: each plot is painted from its model, says its values to assistive
// technologies, reports the mouse to the model, and the plots copy to the
// clipboard as one picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cmath>

#include "forms/form1.h"
#include "forms/form21.h"
#include "forms/form5.h"
#include "support/sim.h"
#include "ui/qt/form_view.h"
#include "ui/qt/view_host.h"

namespace qv {
namespace {

constexpr std::int64_t kMinute = 60'000;

TEST(HistoryView, PaintsThePlotsReportsTheMouseAndCopiesThePicture) {
  test::Sim sim;
  ui::ViewHost host{sim.program};
  sim.program.setHost(&host);
  sim.fake.cpu.time = 0;
  sim.fake.cpu.idle = 0;
  sim.start();
  sim.run([&] { sim.program.form<Form5>().Check2.setValue(1); });
  // Twenty hours of a working day, with an hour asleep after the tenth.
  for (int step = 0; step < 20 * 450; ++step) {
    const double m = step / 7.5;  // minutes
    if (step == 10 * 450) sim.fake.clock.set(sim.now() + 60 * kMinute);
    const double busy = 0.5 + 0.45 * std::sin(m / 37.0) * std::sin(m / 211.0);
    sim.fake.thermal.set(2732 + static_cast<int>(380 + 300 * busy + 40 * std::sin(m / 5.0)));
    sim.fake.disks.set(34 + static_cast<int>(8 * busy));
    // 8 s of wall time, and of idle time summed over the four processors.
    constexpr std::int64_t kTicks = 8'000 * 10'000;
    sim.fake.cpu.time = *sim.fake.cpu.time + kTicks;
    sim.fake.cpu.idle = *sim.fake.cpu.idle +
                        static_cast<std::int64_t>(static_cast<double>(4 * kTicks) * (1 - busy));
    const std::int64_t total = 8'589'934'592;
    sim.fake.memory.reading =
        MemoryStatus{total,
                     static_cast<std::int64_t>(static_cast<double>(total) * (0.55 - 0.25 * busy)),
                     0,
                     0,
                     12'884'901'888,
                     0};
    sim.advance(8'000);
  }

  sim.run([&] { sim.program.form<Form1>().F67.click(); });
  Form21& f = sim.program.form<Form21>();
  ui::FormView* view = host.view(f);
  ASSERT_TRUE(view && view->window() && view->window()->isVisible());
  QWidget* window = view->window();
  QTest::qWait(10);
  QTest::mouseClick(view->widget(f.Option3), Qt::LeftButton);
  ASSERT_TRUE(f.Option3.value());

  for (Plot* plot : {&f.Plot1, &f.Plot2, &f.Plot3, &f.Plot4}) {
    QWidget* w = view->widget(*plot);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->accessibleName().toStdString(), plot->text());
    EXPECT_EQ(w->accessibleDescription().toStdString(), plot->description());
    EXPECT_NE(plot->description().find("当前"), std::string::npos);
    EXPECT_EQ(plot->series().runs.size(), 2u) << plot->name();
  }

  // The mouse at three quarters of the CPU temperature's time axis.
  QWidget* cpu = view->widget(f.Plot1);
  const int left = kPlotMargins.left, right = cpu->width() - kPlotMargins.right;
  const QPointF at(left + (right - left) * 3 / 4, cpu->height() / 2);
  QMouseEvent move(QEvent::MouseMove, at, cpu->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(cpu, &move);
  QApplication::processEvents();
  ASSERT_TRUE(f.Plot1.hovered().has_value());
  EXPECT_NEAR(f.Plot1.x(f.Plot1.hovered()->time), 0.75, 0.01);
  EXPECT_FALSE(f.Plot1.hoverText().empty());

  QApplication::clipboard()->clear();
  QTest::mouseClick(qobject_cast<QPushButton*>(view->widget(f.Command2)), Qt::LeftButton);
  const QImage copied = QApplication::clipboard()->image();
  EXPECT_GE(copied.width(), cpu->width());
  EXPECT_GE(copied.height(), 4 * cpu->height());
  EXPECT_EQ(f.Label2.text(), "图片已复制到剪贴板");

  // "导出" asks the desktop's dialog where, and the table lands there.
  QTest::mouseClick(qobject_cast<QPushButton*>(view->widget(f.Command1)), Qt::LeftButton);
  auto* dialog = window->findChild<QFileDialog*>("SaveDialog");
  ASSERT_NE(dialog, nullptr);
  QTemporaryDir dir;
  const QString path = dir.filePath("history.csv");
  dialog->selectFile(path);
  QMetaObject::invokeMethod(dialog, "accept");
  QApplication::processEvents();
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray csv = saved.readAll();
  EXPECT_TRUE(
      csv.startsWith("\xEF\xBB\xBF"
                     "时间,CPU温度(℃)"));
  EXPECT_EQ(csv.count('\n'), std::stoi(f.Label3.text()) + 1);
  EXPECT_EQ(f.Label2.text(), "已导出 " + f.Label3.text() + " 行");

  // Fits a 1366 x 768 screen with its title bar and a panel.
  EXPECT_LE(window->width(), 1366);
  EXPECT_LE(window->height(), 768 - 80);
  const QString out = QStringLiteral(QUORVANE_UI_OUT);
  QDir().mkpath(out);
  EXPECT_TRUE(window->grab().save(out + "/form21.png"));
}

}  // namespace
}  // namespace qv
