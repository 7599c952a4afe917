#include "ui/windows/main_menu.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "app/layout.h"
#include "ui/controls/layout_builder.h"
#include "ui/window_input.h"

namespace ui {
namespace {

// A dropped-down menu, or the menu bar being worked from the keyboard, owns
// the keyboard: the arrows move within and between the menus and Escape
// closes them. The game's keys stay off meanwhile (ui::menuOwnsKeyboard), and
// so do the application's shortcuts (the bar's own Alt letters), which Qt
// would match over an open menu: claiming every key for the menu keeps them
// off until it is closed.
class OpenMenuOwnsKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride && menuOwnsKeyboard()) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The menu bar worked from the keyboard shows its current title highlighted,
// also with no menu dropped down (after Escape closed one), as it owns the
// keyboard then; some styles highlight a title only while its menu is down,
// which left a bar that took the keys with nothing to show for it.
class KeyboardTitleShown : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected) && widget &&
            widget->hasFocus()) {
            QStyleOptionMenuItem shown = *item;
            shown.state |= State_Sunken;
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

Commands buildMainMenu(QMainWindow* window, app::Game& game) {
    QMenuBar* bar = window->menuBar();
    auto* barStyle = new KeyboardTitleShown(QApplication::style()->name());
    barStyle->setParent(bar);
    bar->setStyle(barStyle);
    qApp->installEventFilter(new OpenMenuOwnsKeys(window));

    // The keys are the game's (app::Game::key reads them from the tables):
    // an item only shows its shortcut, after a tab, and no action has one of
    // its own that Qt would trigger besides.
    Commands commands{};
    auto add = [&](QMenu* menu, app::Command which, QString caption) {
        QAction* action = menu ? menu->addAction(caption) : new QAction(caption, window);
        action->setObjectName(QString::fromLatin1(app::name(which)));
        if (!menu) window->addAction(action);  // hidden: in no menu, answering to its key only
        QObject::connect(action, &QAction::triggered, window,
                         [&game, which] { game.command(which); });
        commands[static_cast<std::size_t>(which)] = action;
    };

    for (const app::layout::Menu& table : app::layout::kMenus) {
        QMenu* menu = bar->addMenu(controls::qtext(table.caption));
        menu->setObjectName(controls::qtext(table.name));
        for (const app::layout::MenuItem& item : table.items) {
            if (!item.command) {
                menu->addSeparator()->setObjectName(controls::qtext(item.name));
                continue;
            }
            QString caption = controls::qtext(item.caption);
            if (item.shortcut)
                caption +=
                    u'\t' + QKeySequence(qtKey(*item.shortcut)).toString(QKeySequence::NativeText);
            add(menu, *item.command, caption);
            if (item.checkable) {
                QAction* action = commands[static_cast<std::size_t>(*item.command)];
                action->setCheckable(true);
                action->setChecked(game.checked(*item.command));
            }
        }
    }

    for (const app::layout::HiddenCommand& hidden : app::layout::kHiddenCommands)
        add(nullptr, hidden.command, controls::qtext(app::name(hidden.command)));
    return commands;
}

}  // namespace ui
