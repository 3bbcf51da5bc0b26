#pragma once
// The "传感器" window: every temperature sensor with its live reading, and the
// user's choice of the sensor behind "CPU温度" and "硬盘温度", kept in the
// settings store and handed to the platform at start and on "应用".

#include "platform/sensors.h"

namespace qv {

class Program;

void installSensorWindow(Program& program);

// Opens the window, or brings it up: the sensors are listed (a scan) and
// refreshed at the readings' period while it is open.
void openSensorWindow(Program& program);

// The choice as the store keeps it ("自动" for a key not there).
SensorChoice storedSensorChoice(Program& program);

}  // namespace qv
