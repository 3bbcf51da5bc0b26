// The rules every view shares, without a toolkit: which controls get a
// widget, how the model's changes and the user's gestures pass between
// window and view, and when the view's one system timer rings, in virtual
// time.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/form_binding.h"
#include "runtime/program.h"
#include "runtime/view_rules.h"
#include "runtime/wake_up.h"
#include "support/fake_platform.h"

namespace qv {
namespace {

struct Sheet : Form {
  static constexpr int kNumber = 18;
  explicit Sheet(Program& p) : Form(p, "Sheet", {.width = 3000, .height = 2000}) {}
  // clang-format off
  Frame Frame1{*this, "Frame1", {600, 300, 1500, 1200}};
  Label Inside{*this, "Inside", {100, 100, 600, 300}, {.parent = &Frame1}};
  Label PushedOut{*this, "PushedOut", {2400, 100, 600, 300}, {.parent = &Frame1}};
  Label Parked{*this, "Parked", {-9000, 120, 600, 300}};
  Label Edge{*this, "Edge", {3000, 0, 600, 300}};
  Label Straddling{*this, "Straddling", {-300, -100, 600, 300}};
  Label Holder{*this, "Holder"};
  CheckBox Check1{*this, "Check1", {0, 0, 600, 300}, {.value = 1}};
  OptionButton Option1{*this, "Option1", {0, 0, 600, 300}, {.value = 1}};
  OptionButton Option2{*this, "Option2", {0, 0, 600, 300}};
  ComboBox Choice{*this, "Choice", {0, 0, 600, 300},
                  {.style = ComboStyle::PickOnly, .items = {"1", "2"}}};
  ComboBox Free{*this, "Free", {0, 0, 600, 300}};
  CommandButton Command1{*this, "Command1", {0, 0, 600, 300}};
  Menu Menu1{*this, "Menu1"};
  Menu Item1{*this, "Item1", {}, {.text = "显示", .parent = &Menu1}};
  Menu Item2{*this, "Item2", {}, {.text = "隐藏", .visible = false, .parent = &Menu1}};
  Menu Menu2{*this, "Menu2"};
  Menu Item3{*this, "Item3", {}, {.text = "退出", .parent = &Menu2}};
  Menu Item4{*this, "Item4", {}, {.text = "关于", .parent = &Menu1}};
  // clang-format on
  Timer Timer1{*this, "Timer1", 0, false};
  Timer Timer2{*this, "Timer2", 0, false};
};

TEST(ViewRules, WhichControlsAWindowShowsAndWhere) {
  test::FakePlatform fake;
  Program program(fake.platform);
  Sheet& f = program.form<Sheet>();

  const Twips inside = placeInWindow(f.Inside);
  EXPECT_EQ(inside.left, 700);
  EXPECT_EQ(inside.top, 400);
  EXPECT_EQ(inside.width, 600);

  const struct {
    const Control& control;
    bool outside;
  } cases[] = {
      {f.Inside, false},     {f.PushedOut, true},  // by its frame's place
      {f.Parked, true},      {f.Edge, true},       // starts where the window ends
      {f.Straddling, false}, {f.Holder, true},     // partly inside; no size
  };
  for (const auto& c : cases) EXPECT_EQ(outsideWindow(c.control), c.outside) << c.control.name();

  EXPECT_TRUE(shownInWindow(f.Inside));
  f.Frame1.hide();
  EXPECT_FALSE(shownInWindow(f.Inside)) << "a hidden frame hides what it holds";

  EXPECT_EQ(menuItems(f.Menu1), (std::vector<Control*>{&f.Item1, &f.Item4}));
  f.Item2.show();
  EXPECT_EQ(menuItems(f.Menu1), (std::vector<Control*>{&f.Item1, &f.Item2, &f.Item4}));
}

TEST(ViewRules, AFittedLabelShrinksByQuarterPointsToHalfItsSizeAtMost) {
  std::vector<double> tried;
  auto upTo = [&](double widest) {
    return [&tried, widest](double size) {
      tried.push_back(size);
      return size <= widest;
    };
  };
  EXPECT_EQ(fittingSize(20, upTo(30)), 20);
  EXPECT_EQ(tried, std::vector<double>{20}) << "a text that fits is measured once";
  EXPECT_EQ(fittingSize(20, upTo(13.6)), 13.5);
  EXPECT_EQ(fittingSize(20, upTo(10.25)), 10.25);
  tried.clear();
  EXPECT_EQ(fittingSize(20, upTo(3)), 10) << "never below half";
  EXPECT_EQ(tried.size(), 40u);
  EXPECT_EQ(tried.back(), 10.25);
}

// A view without a toolkit: it lets go of a window as the program closes
// it, and writes down what it is told to show.
class Binding : public ::testing::Test, FormHost, FormBinding::Widgets {
 protected:
  void SetUp() override {
    program.setHost(this);
    binding.emplace(program, sheet(), static_cast<FormBinding::Widgets&>(*this));
  }
  void TearDown() override { program.setHost(nullptr); }
  void created(Form&) override {}
  void closing(Form& form) override {
    if (&form == sheet_) binding->detach();
  }
  bool built() const override { return isBuilt; }
  void sync(Control& c, Property p) override {
    shown.push_back(c.name() + (p == Property::Value  ? ".value"
                                : p == Property::Text ? ".text"
                                                      : ".other"));
  }
  void syncItems(Control& c) override { shown.push_back(c.name() + ".items"); }
  void syncWindow(Property p) override {
    shown.push_back(p == Property::Caption ? "window.caption" : "window.other");
  }
  void showWindow() override { shown.push_back("window.show"); }
  void hideWindow() override { shown.push_back("window.hide"); }
  void popup(Control& menu) override { shown.push_back(menu.name() + ".popup"); }
  Sheet& sheet() { return *(sheet_ = &program.form<Sheet>()); }

  test::FakePlatform fake;
  Program program{fake.platform};
  Sheet* sheet_ = nullptr;
  bool isBuilt = true;
  std::optional<FormBinding> binding;
  std::vector<std::string> shown;
};

TEST_F(Binding, ModelChangesReachTheWidgetsOnceTheyAreBuiltAndNewItemsInOneGo) {
  Sheet& f = sheet();
  isBuilt = false;
  f.Free.setText("before");  // the first show builds it with this
  f.setCaption("表");
  f.popup(f.Menu1);
  f.show();
  f.show();  // brought to the front
  f.hide();
  EXPECT_EQ(shown, (std::vector<std::string>{"window.caption", "Menu1.popup", "window.show",
                                             "window.show", "window.hide"}));
  shown.clear();

  isBuilt = true;
  f.Free.setText("after");
  f.Free.addItem("1");
  f.Free.addRange(2, 3);
  EXPECT_EQ(shown, std::vector<std::string>{"Free.text"});
  binding->flush();
  EXPECT_EQ(shown, (std::vector<std::string>{"Free.text", "Free.items", "Free.text"}));
  binding->flush();
  EXPECT_EQ(shown.size(), 3u) << "flushed twice";

  binding->detach();
  f.Free.setText("gone");
  EXPECT_EQ(shown.size(), 3u);
}

TEST_F(Binding, ClicksReachTheModelAsOneHandlerAndTheViewShowsWhatItMadeOfThem) {
  Sheet& f = sheet();
  int clicks = 0;
  f.Command1.onClick = [&] {
    EXPECT_TRUE(program.busy());
    ++clicks;
  };
  binding->clicked(f.Command1);
  EXPECT_EQ(clicks, 1);

  // A tick its handler takes back: the box shows the model's value.
  f.Check1.onClick = [&] { f.Check1.setValue(1); };
  binding->clicked(f.Check1);
  EXPECT_EQ(f.Check1.value(), 1);
  binding->clicked(f.Option2);
  EXPECT_TRUE(f.Option2.value());
  EXPECT_FALSE(f.Option1.value());
  // The model's changes as they happen, and after each gesture its control.
  EXPECT_EQ(shown, (std::vector<std::string>{"Check1.value", "Check1.value", "Check1.value",
                                             "Option1.value", "Option2.value", "Option2.value"}));
}

TEST_F(Binding, TextsPicksAndKeysGoThroughTheListsRules) {
  Sheet& f = sheet();
  int picks = 0;
  f.Choice.onClick = [&] { ++picks; };
  binding->edited(f.Choice, "3");  // a pick-only list refuses it
  EXPECT_EQ(f.Choice.text(), "");
  binding->picked(f.Choice, 1);
  EXPECT_EQ(f.Choice.text(), "2");
  EXPECT_EQ(picks, 1);
  binding->picked(f.Choice, -1);  // nothing picked: nothing runs
  EXPECT_EQ(picks, 1);
  binding->edited(f.Free, "七十");
  EXPECT_EQ(f.Free.text(), "七十");
  EXPECT_EQ(shown,
            (std::vector<std::string>{"Choice.text",                 // refused: shown again
                                      "Choice.text", "Choice.text",  // picked, and shown again
                                      "Choice.text",                 // none picked: shown again
                                      "Free.text", "Free.text"}));

  f.Free.acceptKey = [](char32_t key) { return key >= U'0' && key <= U'9'; };
  EXPECT_TRUE(binding->typed(f.Free, U'7'));
  EXPECT_FALSE(binding->typed(f.Free, U'x'));
  EXPECT_FALSE(binding->typed(f.Choice, U'1')) << "a pick-only list takes no typing";
}

TEST_F(Binding, TheViewsOwnWritesAndAnythingAfterTheWindowWentAreNotTheUsers) {
  Sheet& f = sheet();
  int clicks = 0;
  f.Command1.onClick = [&] { ++clicks; };
  {
    const auto echo = binding->echo();
    binding->clicked(f.Check1);
    binding->edited(f.Free, "echo");
    binding->picked(f.Choice, 0);
    binding->clicked(f.Command1);
  }
  EXPECT_EQ(f.Check1.value(), 1);
  EXPECT_EQ(f.Free.text(), "");
  EXPECT_EQ(f.Choice.text(), "");
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(shown.empty());

  // A click that closes the window: it is gone once the handler returns,
  // and nothing of it is shown again.
  f.Check1.onClick = [&] { program.close(f); };
  binding->clicked(f.Check1);
  EXPECT_TRUE(binding->detached());
  EXPECT_EQ(shown, std::vector<std::string>{"Check1.value"}) << "only the change before it went";
  EXPECT_EQ(program.existing<Sheet>(), nullptr);
  binding->closeRequested();
  binding->mouseMoved(1);
  EXPECT_EQ(program.existing<Sheet>(), nullptr) << "a gesture reached a window that went";
}

TEST_F(Binding, TheCloseBoxAndMouseMovesAskTheWindow) {
  Sheet& f = sheet();
  std::vector<int> moves;
  f.onMouseMove = [&](int buttons) { moves.push_back(buttons); };
  binding->mouseMoved(2);
  EXPECT_EQ(moves, std::vector<int>{2});
  f.onCloseRequest = [] { return true; };  // refused
  binding->closeRequested();
  EXPECT_TRUE(f.loaded());
  f.onCloseRequest.replace([] { return false; });
  binding->closeRequested();
  EXPECT_TRUE(binding->detached());
}

// The view's system timer, as a list of what it was told.
class Wake : public ::testing::Test, FormHost, WakeUp::Alarm {
 protected:
  void SetUp() override { program.setHost(this); }
  void TearDown() override { program.setHost(nullptr); }
  void created(Form&) override {}
  void closing(Form&) override {}
  void settled() override { wake.rearm(); }
  void ended() override { wake.stop(); }
  void set(std::int64_t ms) override { told.push_back(ms); }
  void stop() override { told.push_back(-1); }
  // Lets `ms` pass in which the alarm rings when it was set to.
  void ring(std::int64_t ms) {
    fake.clock.set(fake.clock.monotonicMs() + ms);
    wake.rang();
  }

  test::FakePlatform fake;
  Program program{fake.platform};
  WakeUp wake{program, *this};
  std::vector<std::int64_t> told;  // waits set; -1 stopped
};

TEST_F(Wake, TheAlarmIsSetOnlyWhenTheNextWakeUpMoves) {
  Sheet& f = program.form<Sheet>();
  int ticks = 0;
  f.Timer1.onTick = [&] { ++ticks; };
  program.dispatch([&] {
    f.Timer1.setInterval(6000);
    f.Timer1.start();
  });
  program.dispatch([] {});  // an event that changes no timer
  EXPECT_EQ(told, std::vector<std::int64_t>{6000});

  fake.clock.set(1000);
  program.dispatch([&] {
    f.Timer2.setInterval(8000);
    f.Timer2.start();
  });
  EXPECT_EQ(told, std::vector<std::int64_t>{6000}) << "a timer due later moves nothing";
  program.dispatch([&] { f.Timer2.setInterval(2000); });
  EXPECT_EQ(told.back(), 2000);

  ring(2000);  // Timer2
  EXPECT_EQ(told.back(), 2000) << "set for the next once it rang";
  ring(2000);  // Timer2
  EXPECT_EQ(told.back(), 1000);
  ring(1000);  // Timer1
  EXPECT_EQ(ticks, 1);
  program.dispatch([&] {
    f.Timer1.stop();
    f.Timer2.stop();
  });
  EXPECT_EQ(told.back(), -1);
  program.dispatch([] {});
  EXPECT_EQ(told.back(), -1) << "nothing to wake up for";
}

TEST_F(Wake, AfterASleepTheTimersThatFellDueFireAtOnceAndOnce) {
  Sheet& f = program.form<Sheet>();
  int ticks = 0;
  f.Timer1.onTick = [&] { ++ticks; };
  program.dispatch([&] {
    f.Timer1.setInterval(6000);
    f.Timer1.start();
  });
  ASSERT_EQ(told, std::vector<std::int64_t>{6000});

  // The machine slept an hour the program did not ask for: the alarm, which
  // counts awake time, still waits; the resume sets it anew.
  fake.clock.set(3600 * 1000);
  wake.resumed();
  EXPECT_EQ(told.back(), 0);
  ring(0);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(told.back(), 6000);

  // A standby the program asked for: nothing is set while its handler
  // waits, and its end sets the alarm anew, before any resume is heard.
  told.clear();
  program.dispatch([&] {
    fake.clock.set(fake.clock.monotonicMs() + 3600 * 1000);
    program.dispatch([] {});
    EXPECT_TRUE(told.empty());
  });
  EXPECT_EQ(told, std::vector<std::int64_t>{0});
  ring(0);
  EXPECT_EQ(ticks, 2);

  // An ended program wakes up no more.
  program.dispatch([&] { program.end(); });
  EXPECT_EQ(told.back(), -1);
  wake.resumed();
  EXPECT_EQ(told.back(), -1);
}

}  // namespace
}  // namespace qv
