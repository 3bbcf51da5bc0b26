#pragma once
// The notification area: icons with a picture, a tooltip and a menu, balloons
// and mouse notifications, addressed by icon id.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/colour.h"

namespace qv {

// A picture drawn for an icon: text in a font size (points) at a position
// (pixels of the 16 x 16 reference square) on a plain background.
struct TrayPicture {
  Colour background = colours::white;
  std::string text;
  double fontSize = 9;
  int x = 2;
  int y = 2;
  Colour textColour = colours::white;
  std::string fontName = "Tahoma";
  friend bool operator==(const TrayPicture&, const TrayPicture&) = default;
};

// An entry of the menu the context gesture opens, named as the program's
// menu item it stands for.
struct TrayMenuItem {
  std::string name;
  std::string text;
  bool enabled = true;
  friend bool operator==(const TrayMenuItem&, const TrayMenuItem&) = default;
};

// What an icon shows and offers.
struct TrayIcon {
  std::optional<TrayPicture> picture;  // nullopt: the application's icon
  std::string tip;
  // For trays that show an icon's menu themselves and list the icons they
  // show: the menu, a name that stays the same from run to run (desktops
  // remember the user's choices for an icon by it), and what the desktop
  // calls the icon.
  std::vector<TrayMenuItem> menu;
  std::string name;
  std::string title;
};

// A message that comes from an icon.
struct Balloon {
  enum class Kind { plain, information, warning };
  std::string title;
  std::string text;
  Kind kind = Kind::plain;
  friend bool operator==(const Balloon&, const Balloon&) = default;
};

class Tray {
 public:
  virtual ~Tray() = default;
  // Adds an icon. False when refused: the icon exists, or there is no tray.
  virtual bool add(int id, const TrayIcon& icon) = 0;
  // Each changes one thing of an icon, the rest staying as it was. False
  // when the icon does not exist (or there is no tray).
  virtual bool setPicture(int id, const std::optional<TrayPicture>& picture) = 0;
  virtual bool setTip(int id, const std::string& tip) = 0;
  virtual bool showBalloon(int id, const Balloon& balloon) = 0;
  // Removes an icon. False when it does not exist.
  virtual bool remove(int id) = 0;
  // Mouse notifications of every icon: the icon id and a button state
  // (1 left button, 2 the context gesture). Set by the program.
  std::function<void(int id, int button)> onMouse;
  // Where the tray shows an icon's menu itself, the entry chosen in it: the
  // icon id and the entry's name. Set by the program.
  std::function<void(int id, const std::string& item)> onMenu;
};

}  // namespace qv
