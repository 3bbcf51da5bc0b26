/*
 * Reads CPU and disk temperatures through the watched thermal and disk services and passes each
 * reading to the main window's raw temperature labels. The sensor object lives in the program's
 * MainSensor state between createTemperatures and releaseTemperatures, and temperatures() fails
 * outside that span.
 */
#include "sensing/temperature_sensor.h"

#include "forms/form1.h"
#include "platform/disks.h"
#include "platform/thermal.h"
#include "runtime/convert.h"
#include "runtime/program.h"
#include "sensing/cpu_sensor_status.h"
#include "sensing/disk_sensor_status.h"

namespace qv {

// The raw value is in tenths of a kelvin: 3032 gives (3032 − 2732) / 10 = 30.0.
float Class1::KelvinToCelsius(float raw) {
  return (raw - 2732.0f) / 10.0f;
}

void Class1::QueryCPUTemperature() {
  auto zones = thermal_.zones();
  if (!zones) return;
  float t = 0;
  // The loop keeps only the last zone's reading. With an empty list t stays 0, which takes the OK
  // branch.
  for (const ThermalZone& zone : *zones) t = KelvinToCelsius(static_cast<float>(zone.current));
  // Readings under 50 go to CPUTempOK, and anything from 50 up goes to CPUTempWarning.
  if (t < 50) {
    if (CPUTempOK) CPUTempOK(t);
  } else if (CPUTempWarning) {
    CPUTempWarning(t);
  }
}

float Class1::CPUCriticalTemp() {
  auto zones = thermal_.zones();
  float t = 0;
  if (!zones) return t;
  for (const ThermalZone& zone : *zones) t = KelvinToCelsius(static_cast<float>(zone.critical));
  return t;
}

void Class1::QueryHDDTemperature() {
  auto disks = disks_.temperatures();
  if (!disks) return;
  std::int16_t temp = 0;
  for (const DiskTemperature& disk : *disks) temp = disk.celsius;  // the last disk wins
  if (temp < 50) {
    if (HDDTempOK) HDDTempOK(temp);
  } else if (HDDTempWarning) {
    HDDTempWarning(temp);
  }
}

void createTemperatures(Program& program) {
  auto sensor = std::make_unique<Class1>(watchedThermal(program), watchedDisks(program));
  Program* p = &program;
  auto ShowCPUTemperature = [p](float t) {
    p->form<Form1>().rawCpuTemperature().setText(textSingle(t));
  };
  auto ShowHDDTemperature = [p](std::int16_t t) {
    p->form<Form1>().rawDiskTemperature().setText(text(static_cast<int>(t)));
  };
  // The OK, warning and critical callbacks all point at the same display, so either branch writes
  // the label.
  sensor->CPUTempOK = sensor->CPUTempWarning = sensor->CPUTempCritical = ShowCPUTemperature;
  sensor->HDDTempOK = sensor->HDDTempWarning = sensor->HDDTempCritical = ShowHDDTemperature;
  program.state<MainSensor>().Temperatures = std::move(sensor);
}

void releaseTemperatures(Program& program) {
  program.state<MainSensor>().Temperatures.reset();
}

Class1& temperatures(Program& program) {
  auto& sensor = program.state<MainSensor>().Temperatures;
  if (!sensor) fail("no sensor object");
  return *sensor;
}

}  // namespace qv
