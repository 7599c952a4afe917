/*
 * Looks widgets up afresh by objectName on each call, a window among Qt's top-level widgets,
 * hidden ones included, and a button or action among that window's descendants, so no pointer is
 * kept that could outlive its widget.
 */
#include "ui/find.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QWidget>

#include "app/names.h"

namespace ui {
namespace {

QString qname(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

QWidget* windowNamed(std::string_view name) {
    const QString wanted = qname(name);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == wanted) return window;
    return nullptr;
}

std::vector<QWidget*> secondaryWindows() {
    std::vector<QWidget*> windows;
    for (app::Window which : app::kSecondaryWindows)
        if (QWidget* window = windowNamed(app::name(which))) windows.push_back(window);
    return windows;
}

QAbstractButton* buttonNamed(std::string_view path) {
    // Split at the first dot: "form2.Button1" looks in window "form2" for "Button1", and a path
    // without a dot gives null.
    const auto dot = path.find('.');
    if (dot == std::string_view::npos) return nullptr;
    QWidget* window = windowNamed(path.substr(0, dot));
    return window ? window->findChild<QAbstractButton*>(qname(path.substr(dot + 1))) : nullptr;
}

QAction* commandNamed(std::string_view name) {
    QWidget* main = windowNamed(app::name(app::Window::main));
    return main ? main->findChild<QAction*>(qname(name)) : nullptr;
}

}  // namespace ui
