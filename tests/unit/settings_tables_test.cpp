// The settings store's key tables, read back from each window's one table:
// the keys with their defaults in the order the window's creation reads them,
// and each button's keys in the order its click writes them. The windows do
// what their tables say: creation reads those keys in that order, and each
// click writes those keys in its order.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "settings/window_settings.h"
#include "support/sim.h"

namespace qv {
namespace {

using test::Sim;
using Keys = std::vector<std::string>;

std::string name(const StoreKey& at) {
  return at.app + "/" + at.section + "/" + at.key;
}

// "app/section/key", and "=default" for a text and for an option selected
// before the store is read (a missing flag reads as 0).
std::string entry(const StoredControl& s) {
  const bool text =
      s.control.kind() == ControlKind::ComboBox || s.control.kind() == ControlKind::TextBox;
  return name(s.where) + (text || !s.fallback.empty() ? "=" + std::string(s.fallback) : "");
}

template <class W>
struct KeyTable {
  Keys reads;
  std::vector<std::pair<CommandButton W::*, Keys>> writes;
};

// The store's log since `from`, keeping the table's keys only (other windows
// and features read and write their own meanwhile), values dropped.
Keys ofTable(const Keys& log, std::size_t from, const Keys& table) {
  Keys kept;
  for (std::size_t i = from; i < log.size(); ++i) {
    const std::string key = log[i].substr(0, log[i].find('='));
    if (std::find(table.begin(), table.end(), key) != table.end()) kept.push_back(key);
  }
  return kept;
}

// `created` is what the store was asked while the window was made.
template <class W>
void expectTable(Sim& sim, const KeyTable<W>& expected, const Keys& created) {
  W& w = sim.program.form<W>();
  Keys reads, keys;
  for (const StoredControl& s : readOrder(w)) {
    reads.push_back(entry(s));
    keys.push_back(name(s.where));
  }
  EXPECT_EQ(reads, expected.reads);
  for (const auto& [button, written] : expected.writes) {
    SCOPED_TRACE((w.*button).name());
    Keys order;
    for (const StoredControl& s : writeOrder(w, w.*button)) order.push_back(name(s.where));
    EXPECT_EQ(order, written);
  }

  auto& store = sim.fake.store;
  EXPECT_EQ(ofTable(created, 0, keys), keys);
  for (const auto& [button, written] : expected.writes) {
    SCOPED_TRACE((sim.program.form<W>().*button).name());
    const std::size_t before = store.writes.size();
    sim.click(sim.program.form<W>().*button);
    EXPECT_EQ(ofTable(store.writes, before, keys), written);
  }
}

// What the store is asked while the window is made afresh.
template <class W>
Keys created(Sim& sim) {
  sim.run([&] {
    if (W* w = sim.program.existing<W>()) sim.program.close(*w);
  });
  const std::size_t from = sim.fake.store.reads.size();
  sim.program.form<W>();
  return {sim.fake.store.reads.begin() + static_cast<std::ptrdiff_t>(from),
          sim.fake.store.reads.end()};
}

Keys startup(std::initializer_list<const char*> keys) {
  Keys out;
  for (const char* k : keys) out.push_back(std::string("MyApp/Startup/") + k);
  return out;
}

TEST(SettingsTables, EachWindowsKeysDefaultsAndOrdersAreTheStoresLayout) {
  Sim sim;
  sim.start();
  // The main window is made once, by the start-up.
  const Keys startUp = sim.fake.store.reads;

  {
    SCOPED_TRACE("Form1");
    const KeyTable<Form1> main{
        startup({"Form1.Combo9=00", "Form1.Combo8=0", "Form1.Combo4=2007", "Form1.Combo5=1",
                 "Form1.Combo6=1", "Form1.Combo7=请输入提醒内容!", "Form1.Combo1=", "Form1.Combo2=",
                 "Form1.Combo10=", "Form1.Combo11=", "Form1.Combo3=请输入提醒内容!",
                 "Form1.Option1", "Form1.Option2", "Form1.Option4", "Form1.Option5=True"}),
        {{&Form1::Command2,
          startup({"Form1.Combo1", "Form1.Combo2", "Form1.Combo3", "Form1.Option1", "Form1.Option2",
                   "Form1.Option4", "Form1.Option5"})},
         {&Form1::Command19, startup({"Form1.Combo9", "Form1.Combo8", "Form1.Combo4",
                                      "Form1.Combo5", "Form1.Combo6", "Form1.Combo7"})},
         {&Form1::Command24, startup({"Form1.Combo10", "Form1.Combo11"})}}};
    expectTable(sim, main, startUp);
  }
  {
    SCOPED_TRACE("Form5");
    const Keys limits =
        startup({"Form5.Combo1", "Form5.Combo2", "Form5.Combo3", "Form5.Combo4", "Form5.Combo5",
                 "Form5.Combo6", "Form5.Combo7", "Form5.Combo9", "Form5.Combo10", "Form5.Combo13",
                 "Form5.Combo14", "Form5.Combo8"});
    KeyTable<Form5> settings{
        {"a/a/status", "b/b/status", "c/c/status", "e/e/status", "h/h/status", "t/t/status",
         "z/z/status", "x/x/status", "v/v/status", "n/n/status", "m/m/status", "i/i/status",
         "o/o/status", "p/p/status", "j/j/status"},
        {{&Form5::Command1, limits},
         {&Form5::Command5,
          {"a/a/status", "b/b/status", "c/c/status", "e/e/status", "h/h/status", "p/p/status",
           "j/j/status", "MyApp/Startup/Form5.Combo17", "MyApp/Startup/Form5.Combo18"}},
         {&Form5::Command14, startup({"Form5.Combo11", "Form5.Combo12"})},
         {&Form5::Command22,
          {"z/z/status", "x/x/status", "v/v/status", "n/n/status", "m/m/status", "i/i/status",
           "o/o/status"}},
         {&Form5::Command8,
          startup({"Option1", "Option2", "Option3", "Option4", "Option5", "Option6"})},
         {&Form5::Command18, startup({"text15"})},
         {&Form5::Command19, startup({"text16"})},
         {&Form5::Command20, {"t/t/status"}},
         {&Form5::Command21, {"t/t/status"}}}};
    for (const std::string& k :
         startup({"text15=1600",       "text16=60",        "Option1",
                  "Option2",           "Option3",          "Option4",
                  "Option5",           "Option6",          "Form5.Combo17=停用",
                  "Form5.Combo18=20",  "Form5.Combo1=72",  "Form5.Combo2=86",
                  "Form5.Combo3=80",   "Form5.Combo5=56",  "Form5.Combo4=0",
                  "Form5.Combo6=12",   "Form5.Combo7=36",  "Form5.Combo9=36",
                  "Form5.Combo10=60",  "Form5.Combo13=80", "Form5.Combo14=58",
                  "Form5.Combo11=900", "Form5.Combo12=80", "Form5.Combo8=36"}))
      settings.reads.push_back(k);
    expectTable(sim, settings, created<Form5>(sim));
    // The date reminder's armed minute sits beside its running flag.
    EXPECT_EQ(name(armedStamp()), "t/t/armed");
  }
  {
    SCOPED_TRACE("Form13");
    const KeyTable<Form13> timed2{
        {"MyApp/Startup/Form13.Option1", "MyApp/Startup/Form13.Option2",
         "MyApp/Startup/Form13.Option3", "MyApp/Startup/Form13.Combo2=20",
         "MyApp/Startup/Form13.Combo3=停用", "MyApp/Startup/Form13.Combo1=请输入提醒内容!",
         "y/y/status", "s/s/status"},
        {{&Form13::Command1,
          {"MyApp/Startup/Form13.Option1", "MyApp/Startup/Form13.Option2",
           "MyApp/Startup/Form13.Option3", "y/y/status", "s/s/status",
           "MyApp/Startup/Form13.Combo1", "MyApp/Startup/Form13.Combo3",
           "MyApp/Startup/Form13.Combo2"}}}};
    expectTable(sim, timed2, created<Form13>(sim));
  }
  {
    SCOPED_TRACE("Form17");
    KeyTable<Form17> slots{{}, {{&Form17::Command1, {"f/f/status"}}}};
    for (int n = 1; n <= 72; ++n) {
      const std::string key = "MyApp/Startup/Form17.Combo" + std::to_string(n);
      slots.reads.push_back(key + "=");
      slots.writes[0].second.push_back(key);
    }
    slots.reads.push_back("f/f/status");
    expectTable(sim, slots, created<Form17>(sim));
  }
  {
    SCOPED_TRACE("Form22");
    const KeyTable<Form22> sensors{
        startup({"Form22.Text1=", "Form22.Text2="}),
        {{&Form22::Command1, startup({"Form22.Text1", "Form22.Text2"})}}};
    expectTable(sim, sensors, created<Form22>(sim));
    // The start-up and `quorvane --sensors` read the same keys without the window.
    EXPECT_EQ(name(sensorChoiceKeys().cpu), "MyApp/Startup/Form22.Text1");
    EXPECT_EQ(name(sensorChoiceKeys().disk), "MyApp/Startup/Form22.Text2");
  }
}

}  // namespace
}  // namespace qv
