/*
 * Wires every feature into one Program and then opens the first window. installFeatures hands the
 * same Program to each feature's install function in the order listed, and startProgram fetches
 * the Program's Form1 and shows it. main() runs installFeatures before it dispatches startProgram,
 * so every feature has been installed by the time the window appears.
 */
#include "main/features.h"

#include "alarms/over_temperature.h"
#include "alarms/warnings.h"
#include "app/main_window.h"
#include "display/history_window.h"
#include "display/readouts.h"
#include "display/small_monitor.h"
#include "display/tray_picture.h"
#include "forms/form1.h"
#include "runtime/program.h"
#include "schedule/countdown_windows.h"
#include "schedule/date_reminder.h"
#include "schedule/executors.h"
#include "schedule/power_off_dialog.h"
#include "schedule/reminder_popups.h"
#include "schedule/reminder_slots.h"
#include "schedule/schedule_tick.h"
#include "schedule/timed_action1.h"
#include "schedule/timed_action2.h"
#include "sensing/sensor_window.h"
#include "settings/settings_window.h"
#include "tools/autostart.h"
#include "tools/tool_launcher.h"

namespace qv {

void installFeatures(Program& program) {
  installMainWindow(program);
  installSettingsWindow(program);
  installReadouts(program);
  installHistoryWindow(program);
  installSmallMonitor(program);
  installTrayPicture(program);
  installWarnings(program);
  installOverTemperature(program);
  installCountdownWindows(program);
  installExecutors(program);
  installReminderPopups(program);
  installTimedAction1(program);
  installTimedAction2(program);
  installDateReminder(program);
  installScheduleTick(program);
  installReminderSlots(program);
  installPowerOffDialog(program);
  installToolLauncher(program);
  installAutostart(program);
  installSensorWindow(program);
}

void startProgram(Program& program) {
  // Works on the Form1 the Program hands back by reference; nothing else is set up here, so
  // whatever the window needs at its first showing has to come from one of the installers above.
  Form1& f = program.form<Form1>();
  // The start-up has run; the window appears.
  f.show();
}

}  // namespace qv
