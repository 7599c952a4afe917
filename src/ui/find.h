#pragma once
// Finding the windows and their controls by objectName (app/names.h).

#include <string_view>
#include <vector>

class QAbstractButton;
class QAction;
class QWidget;

namespace ui {

// A window made and not yet deleted, by objectName; null if there is none.
QWidget* windowNamed(std::string_view name);
// The secondary windows made, in the order of app::kSecondaryWindows.
std::vector<QWidget*> secondaryWindows();
// A button as WINDOW.BUTTON ("form2.Button1"); null if there is none.
QAbstractButton* buttonNamed(std::string_view path);
// A command of the main window's menu, hidden ones included ("Newlabyrinth1", "mmUp").
QAction* commandNamed(std::string_view name);

}  // namespace ui
