// The tray's contract, offscreen. There is no tray host here, so
// most cases stand one in through the availability hook.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/tray.h"
#include "ui/qt/look.h"
#include "ui/qt/qt_tray.h"
#include "ui/qt/tray_balloon.h"
#include "ui/qt/tray_picture.h"

namespace qv {
namespace {

using ui::QtTray;

// A tray icon that carries only a tooltip; with no picture it shows the application icon.
TrayIcon tipped(std::string tip = "") {
  return TrayIcon{.tip = std::move(tip)};
}

// A picture with a red background and the given text.
TrayPicture readout(std::string text) {
  return TrayPicture{.background = Colour::rgb(255, 0, 0), .text = std::move(text)};
}

QImage image(const QIcon& icon) {
  // Rendered at 16 pixels and converted to one format, so two icons compare pixel by pixel.
  return icon.pixmap(16).toImage().convertToFormat(QImage::Format_RGB32);
}

// What a tooltip shows: Qt takes text that looks like markup as rich text.
QString shown(const QString& tip) {
  // Plain text passes unchanged; text Qt would take as markup is rendered and read back as plain
  // text, so a tooltip that keeps "<b>" as literal characters must be stored escaped.
  if (!Qt::mightBeRichText(tip)) return tip;
  QTextDocument doc;
  doc.setHtml(tip);
  return doc.toPlainText();
}

class Tray : public ::testing::Test {
 protected:
  bool host = true;
  QtTray tray{[this] { return host ? ui::TrayHost::Dock : ui::TrayHost::None; }};
  // Every (id, button) pair the tray passes to onMouse, in order.
  std::vector<std::pair<int, int>> clicks;

  void SetUp() override {
    tray.onMouse = [this](int id, int button) { clicks.emplace_back(id, button); };
  }
};

TEST(TrayWithoutHost, RefusesEverythingAndCreatesNothing) {
  // This test builds the tray with no hook, so it means something only where ui::runningTrayHost
  // reports no host, and skips elsewhere.
  if (ui::runningTrayHost() != ui::TrayHost::None) GTEST_SKIP() << "a tray host is running";
  QtTray tray;
  EXPECT_FALSE(tray.add(1, tipped()));
  EXPECT_EQ(tray.icon(1), nullptr);
  EXPECT_FALSE(tray.setTip(1, "tip"));
  EXPECT_FALSE(tray.remove(1));
}

TEST_F(Tray, AddShowsTheIconOnceAndRefusesItAgain) {
  ASSERT_TRUE(tray.add(1, tipped("CPU温度：45℃")));
  QSystemTrayIcon* icon = tray.icon(1);
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->isVisible());
  EXPECT_EQ(icon->toolTip(), QString::fromUtf8("CPU温度：45℃"));
  EXPECT_EQ(image(icon->icon()), image(ui::applicationIcon()));
  // The tray itself sets no context menu; a context gesture reaches the program instead.
  EXPECT_EQ(icon->contextMenu(), nullptr);

  // A second add for an id already shown is refused and changes neither the icon object nor its
  // tooltip.
  EXPECT_FALSE(tray.add(1, tipped("other")));
  EXPECT_EQ(tray.icon(1), icon);
  EXPECT_EQ(icon->toolTip(), QString::fromUtf8("CPU温度：45℃"));

  // Icons are independent by id.
  EXPECT_TRUE(tray.add(0, TrayIcon{}));
  EXPECT_NE(tray.icon(0), icon);
}

TEST_F(Tray, EachChangeLeavesTheRestOfTheIconAlone) {
  ASSERT_TRUE(tray.add(0, tipped("红色:CPU温度\n绿色:CPU使用率/星期")));
  QSystemTrayIcon* icon = tray.icon(0);
  ASSERT_NE(icon, nullptr);

  // A new picture leaves the tooltip alone.
  const TrayPicture picture = readout("45.5");
  // The expected picture is the one ui::trayPictureIcon draws for the same TrayPicture.
  ASSERT_TRUE(tray.setPicture(0, picture));
  EXPECT_EQ(image(icon->icon()), image(ui::trayPictureIcon(picture)));
  EXPECT_EQ(icon->toolTip(), QString::fromUtf8("红色:CPU温度\n绿色:CPU使用率/星期"));

  // A balloon leaves the picture and the tooltip alone.
  QImage before = image(icon->icon());
  ASSERT_TRUE(tray.showBalloon(
      0,
      Balloon{.title = "警告(CPU温度)", .text = "CPU温度：80℃", .kind = Balloon::Kind::warning}));
  EXPECT_EQ(image(icon->icon()), before);
  EXPECT_EQ(icon->toolTip(), QString::fromUtf8("红色:CPU温度\n绿色:CPU使用率/星期"));

  // Back to the application's icon.
  ASSERT_TRUE(tray.setPicture(0, std::nullopt));
  EXPECT_EQ(image(icon->icon()), image(ui::applicationIcon()));
}

// The program's balloons on screen, and what each says, title first.
std::vector<std::pair<QWidget*, QStringList>> balloons() {
  std::vector<std::pair<QWidget*, QStringList>> out;
  // Balloons are the visible top-level windows with the tooltip flag; each one's visible,
  // non-empty labels are collected in child order.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || !(w->windowFlags() & Qt::ToolTip)) continue;
    QStringList texts;
    for (QLabel* l : w->findChildren<QLabel*>())
      if (l->isVisible() && !l->text().isEmpty()) texts << l->text();
    out.emplace_back(w, texts);
  }
  return out;
}

TEST_F(Tray, BalloonsReuseOneWindowThatShowsTheLatestMessage) {
  ASSERT_TRUE(tray.add(1, tipped()));
  auto message = [](int i) {
    return Balloon{.title = "提示(CPU使用率)",
                   .text = "CPU使用率：" + std::to_string(i) + "%",
                   .kind = Balloon::Kind::information};
  };
  ASSERT_TRUE(tray.showBalloon(1, message(0)));
  const auto first = balloons();
  ASSERT_EQ(first.size(), 1u);
  // Windows already scheduled for deletion are deleted before counting, so the count before and
  // after 49 more balloons compares like with like.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const auto windows = QApplication::topLevelWidgets().size();
  for (int i = 1; i < 50; ++i) ASSERT_TRUE(tray.showBalloon(1, message(i)));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
  const auto last = balloons();
  ASSERT_EQ(last.size(), 1u);
  // The second fails only when a newer message opened a window of its own.
  EXPECT_EQ(last[0].first, first[0].first) << "a new window for a new message";
  EXPECT_EQ(last[0].second, (QStringList{QString::fromUtf8("提示(CPU使用率)"),
                                         QString::fromUtf8("CPU使用率：49%")}));
}

TEST_F(Tray, TooltipShowsExactlyTheText) {
  ASSERT_TRUE(tray.add(1, tipped()));
  std::string longChinese;
  for (int i = 0; i < 100; ++i) longChinese += "温";
  for (const std::string& tip :
       {std::string("内存使用率：40%\nCPU温度：45℃\nCPU使用率：3%"), longChinese,
        std::string("<b>提醒</b>\n1 < 2 & 3"), std::string("")}) {
    ASSERT_TRUE(tray.setTip(1, tip));
    EXPECT_EQ(shown(tray.icon(1)->toolTip()).toStdString(), tip);
  }
}

TEST_F(Tray, DeleteRemovesTheIconAndOnlyOnce) {
  // Changes and removals for an id never added are refused.
  EXPECT_FALSE(tray.setTip(1, ""));
  EXPECT_FALSE(tray.remove(1));
  ASSERT_TRUE(tray.add(1, tipped()));
  QPointer<QSystemTrayIcon> icon = tray.icon(1);
  ASSERT_TRUE(tray.remove(1));
  EXPECT_EQ(tray.icon(1), nullptr);
  // After a removal the icon object still exists but is hidden.
  ASSERT_FALSE(icon.isNull());
  EXPECT_FALSE(icon->isVisible());
  EXPECT_FALSE(tray.remove(1));
  EXPECT_FALSE(tray.setTip(1, "tip"));
  // Deleted icons can be added afresh.
  EXPECT_TRUE(tray.add(1, tipped()));
}

TEST_F(Tray, LeftClickAndContextGestureReachTheProgram) {
  ASSERT_TRUE(tray.add(1, tipped()));
  ASSERT_TRUE(tray.add(0, TrayIcon{.picture = readout("45")}));
  // Only Trigger and Context reach the program, as buttons 1 and 2; double, middle and unknown
  // activations are dropped, for both icons.
  struct {
    int id;
    QSystemTrayIcon::ActivationReason reason;
    int button;  // 0: nothing reaches the program
  } cases[] = {{1, QSystemTrayIcon::Trigger, 1},     {0, QSystemTrayIcon::Trigger, 1},
               {1, QSystemTrayIcon::Context, 2},     {0, QSystemTrayIcon::Context, 2},
               {1, QSystemTrayIcon::DoubleClick, 0}, {1, QSystemTrayIcon::MiddleClick, 0},
               {1, QSystemTrayIcon::Unknown, 0}};
  for (const auto& c : cases) {
    clicks.clear();
    emit tray.icon(c.id)->activated(c.reason);
    std::vector<std::pair<int, int>> expected;
    if (c.button != 0) expected.emplace_back(c.id, c.button);
    EXPECT_EQ(clicks, expected) << "icon " << c.id << " reason " << c.reason;
  }
}

TEST_F(Tray, TheMenuMayDeleteTheIconFromItsOwnClick) {
  ASSERT_TRUE(tray.add(1, tipped()));
  // The handler removes the very icon whose activation is still being delivered; the tray must
  // survive this and end without it.
  tray.onMouse = [this](int id, int) { tray.remove(id); };
  emit tray.icon(1)->activated(QSystemTrayIcon::Context);
  EXPECT_EQ(tray.icon(1), nullptr);
}

// A restarted tray host knows none of the old icons; as with the program's
// own model of the tray, each comes back only through the next Add and shows
// what that Add carries: the application icon an empty tooltip.
TEST_F(Tray, IconsGoWithTheirHostAndComeBackOnlyThroughTheNextAdd) {
  // The tray learns that its host is gone in one of two ways: an add fails while the hook reports
  // none, or hostChanged is called.
  enum class Learnt { AtAnAdd, FromTheDockWindow };
  for (Learnt learnt : {Learnt::AtAnAdd, Learnt::FromTheDockWindow}) {
    SCOPED_TRACE(learnt == Learnt::AtAnAdd ? "host seen gone at an add" : "dock window gone");
    ASSERT_TRUE(tray.add(1, tipped("CPU温度：45℃")));
    ASSERT_TRUE(tray.add(0, TrayIcon{.picture = readout("45")}));
    QPointer<QSystemTrayIcon> old = tray.icon(1);

    if (learnt == Learnt::AtAnAdd) {
      // While no host is reported, both adds fail, and the icons held so far are dropped.
      host = false;
      EXPECT_FALSE(tray.add(1, tipped()));
      EXPECT_FALSE(tray.add(0, TrayIcon{.picture = readout("45")}));
      host = true;
    } else {
      tray.hostChanged();
      // The events are processed so the tray acts on the change before the checks.
      QCoreApplication::processEvents();
    }
    // Gone: the old icon shows nowhere, and nothing can change it.
    EXPECT_EQ(tray.icon(1), nullptr);
    EXPECT_EQ(tray.icon(0), nullptr);
    // The old icon may already be deleted, or merely hidden.
    EXPECT_TRUE(old.isNull() || !old->isVisible());
    EXPECT_FALSE(tray.setTip(1, "CPU温度：46℃"));
    EXPECT_FALSE(tray.remove(1));

    ASSERT_TRUE(tray.add(1, tipped()));
    QSystemTrayIcon* back = tray.icon(1);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isVisible());
    // The tooltip comes only from the new add, which carried none, so the old "45℃" tip does not
    // return.
    EXPECT_EQ(back->toolTip(), "");
    // The returned icon counts as shown, so another add is refused and only setTip changes it.
    EXPECT_FALSE(tray.add(1, tipped("CPU温度：45℃")));
    EXPECT_TRUE(tray.setTip(1, "CPU温度：47℃"));
    EXPECT_EQ(back->toolTip(), QString::fromUtf8("CPU温度：47℃"));
    EXPECT_TRUE(tray.add(0, TrayIcon{.picture = readout("45")}));

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once deferred deletions have run, the old icon object must be deleted, not just hidden.
    EXPECT_TRUE(old.isNull()) << "the old icon stays behind";
    // Both icons are removed so the next pass starts with no icons; otherwise its first adds would
    // be refused.
    ASSERT_TRUE(tray.remove(1));
    ASSERT_TRUE(tray.remove(0));
  }
}

}  // namespace
}  // namespace qv
