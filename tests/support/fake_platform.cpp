/*
 * In-memory fakes of the tray and the settings store, used by the tests. Each tray request is
 * accepted only while available is set, and it also needs its id to be absent (add) or present
 * (the others). Only an accepted request changes icons or balloons, but every request is appended
 * to calls with its outcome. MemoryStore keeps values keyed by app, section and key, records reads
 * and writes as text, and fails on demand through readsFail and writesFail.
 */
#include "support/fake_platform.h"

#include <utility>

namespace qv::test {

// Returns accepted, so each request can end by returning this call.
bool FakeTray::record(Request request, int id, bool accepted, TrayIcon icon) {
  calls.push_back({request, id, accepted, std::move(icon)});
  return accepted;
}

bool FakeTray::add(int id, const TrayIcon& icon) {
  // Adding an id that is already present is rejected, and the existing icon is kept.
  const bool accepted = available && !present(id);
  if (accepted) icons[id] = icon;
  return record(Request::add, id, accepted, icon);
}

bool FakeTray::setPicture(int id, const std::optional<TrayPicture>& picture) {
  const bool accepted = available && present(id);
  if (accepted) icons[id].picture = picture;
  // The recorded icon carries only the picture, and the other fields are left at their defaults.
  return record(Request::setPicture, id, accepted, {.picture = picture});
}

bool FakeTray::setTip(int id, const std::string& tip) {
  const bool accepted = available && present(id);
  if (accepted) icons[id].tip = tip;
  return record(Request::setTip, id, accepted, {.tip = tip});
}

bool FakeTray::showBalloon(int id, const Balloon& balloon) {
  const bool accepted = available && present(id);
  if (accepted) balloons.push_back(balloon);
  return record(Request::showBalloon, id, accepted);
}

bool FakeTray::remove(int id) {
  // erase returns 0 for an absent id, so removing it is rejected but still recorded.
  const bool accepted = available && icons.erase(id) != 0;
  return record(Request::remove, id, accepted);
}

std::optional<std::string> MemoryStore::read(std::string_view app, std::string_view section,
                                             std::string_view key) {
  reads.push_back(std::string(app) + "/" + std::string(section) + "/" + std::string(key));
  // The read is recorded before the failure check, so failed reads still appear in reads.
  if (readsFail) return std::nullopt;
  return get(std::string(app), std::string(section), std::string(key));
}

bool MemoryStore::write(std::string_view app, std::string_view section, std::string_view key,
                        std::string_view value) {
  // A failed write leaves both writes and values untouched.
  if (writesFail) return false;
  writes.push_back(std::string(app) + "/" + std::string(section) + "/" + std::string(key) + "=" +
                   std::string(value));
  values[{std::string(app), std::string(section), std::string(key)}] = std::string(value);
  return true;
}

std::optional<std::string> MemoryStore::get(const std::string& app, const std::string& section,
                                            const std::string& key) const {
  auto it = values.find({app, section, key});
  if (it == values.end()) return std::nullopt;
  return it->second;
}

}  // namespace qv::test
