#pragma once
#include <filesystem>
#include <string>

#include "platform/linux/sysfs_disks.h"
#include "platform/sensors.h"

namespace qv::lnx {

// What `quorvane --sensors` prints: every temperature sensor found below
// root, the ones read for the CPU and the disk marked, why they were chosen,
// and the rules of the choice; a sensor the user chose is read instead, while
// it is there. Meant to be pasted into a bug report.
std::string sensorReport(const std::filesystem::path& root, UdisksFallback udisks,
                         const SensorChoice& choice = {});

}  // namespace qv::lnx
