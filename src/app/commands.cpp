/*
 * Carries out the program's commands and power actions through the platform's process and power
 * services. A power request the system refuses becomes a warning balloon from the application icon
 * and the answer refused, which callers must treat like a cancel.
 */
#include "app/commands.h"

#include <string>

#include "app/tray_icon.h"
#include "forms/form1.h"
#include "runtime/failure.h"
#include "runtime/program.h"

namespace qv {
namespace {

// The warning balloon for a power action the system refused.
Answer refused(Program& program, const char* action) {
  attempt([&] {
    ShowTrayBalloon(program, program.form<Form1>(), std::string("系统拒绝了") + action + "请求",
                    "操作失败", 2);
  });
  return Answer::refused;
}

// Only the two restart commands are named a restart; every other command is reported as a
// shutdown.
const char* actionOf(Command command) {
  return command == Command::Restart || command == Command::RestartForced ? "重启" : "关机";
}

}  // namespace

void run(Program& program, Command command) {
  if (program.platform().process.run(command) != Started::yes) fail("the command could not be started");
}

Answer runPower(Program& program, Command command) {
  // Only Started::refused brings the balloon; any other outcome of the start is answered taken.
  if (program.platform().process.run(command) == Started::refused)
    return refused(program, actionOf(command));
  return Answer::taken;
}

Answer standby(Program& program) {
  if (!program.platform().power.suspend()) return refused(program, "待机");
  return Answer::taken;
}

Answer fastRestart(Program& program) {
  if (!program.platform().power.restartNow()) return refused(program, "重启");
  return Answer::taken;
}

void endProcess(Program& program) {
  program.end();
}

}  // namespace qv
