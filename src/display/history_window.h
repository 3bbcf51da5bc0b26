#pragma once
// The history window: opened from the tray menu's "历史曲线", it shows the
// readings' history and follows every new sample while it is open; closed,
// it costs nothing.

namespace qv {

class Program;

void installHistoryWindow(Program& program);
// Shows the history window, or brings it to the front.
void openHistoryWindow(Program& program);

}  // namespace qv
