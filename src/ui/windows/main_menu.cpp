#include "ui/windows/main_menu.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>


namespace ui {
namespace {

// A dropped-down menu, or the menu bar being worked from the keyboard, owns
// the keyboard: the arrows move within and between the menus and Escape
// closes them. The game's commands are application-wide shortcuts (they must
// reach the game behind the close box's exit question), and Qt would match
// them over an open menu too; claiming every key for the menu keeps them off
// until it is closed.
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

private:
    static bool menuOwnsKeyboard() {
        if (QApplication::activePopupWidget()) return true;
        const auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
        return bar && bar->activeAction();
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

    Commands commands{};
    auto add = [&](QMenu* menu, app::Command which, const QString& caption,
                   QKeySequence shortcut = {}) {
        QAction* action = menu ? menu->addAction(caption) : new QAction(caption, window);
        action->setObjectName(QString::fromLatin1(app::name(which)));
        if (!menu) window->addAction(action);  // hidden: in no menu, answering to its key only
        action->setShortcut(shortcut);
        // They must reach the game behind the close box's exit question.
        action->setShortcutContext(Qt::ApplicationShortcut);
        QObject::connect(action, &QAction::triggered, window, [&game, which] { game.command(which); });
        commands[static_cast<std::size_t>(which)] = action;
    };

    QMenu* gameMenu = bar->addMenu(QStringLiteral("&Game"));
    gameMenu->setObjectName(QStringLiteral("N1"));
    add(gameMenu, app::Command::anotherLabyrinth, QStringLiteral("&Another labyrinth"),
        QKeySequence(Qt::Key_F2));
    gameMenu->addSeparator()->setObjectName(QStringLiteral("N3"));
    add(gameMenu, app::Command::exit, QStringLiteral("&Exit"));

    QMenu* optionsMenu = bar->addMenu(QStringLiteral("&Options"));
    optionsMenu->setObjectName(QStringLiteral("Options1"));
    add(optionsMenu, app::Command::sounds, QStringLiteral("&Sounds"));
    add(optionsMenu, app::Command::music, QStringLiteral("DOOM &Music"));
    // The check marks show the switches as they are (on at every start).
    for (app::Command which : {app::Command::sounds, app::Command::music}) {
        QAction* action = commands[static_cast<std::size_t>(which)];
        action->setCheckable(true);
        action->setChecked(game.checked(which));
    }

    QMenu* helpMenu = bar->addMenu(QStringLiteral("&Help"));
    helpMenu->setObjectName(QStringLiteral("N2"));
    add(helpMenu, app::Command::rules, QStringLiteral("&Rules of the game"),
        QKeySequence(Qt::Key_F1));
    helpMenu->addSeparator()->setObjectName(QStringLiteral("N4"));
    add(helpMenu, app::Command::about, QStringLiteral("&About"));

    // The stored layout gives the hidden commands no key; every new game
    // binds them.
    for (app::Command which : {app::Command::up, app::Command::down, app::Command::left,
                               app::Command::right, app::Command::fire})
        add(nullptr, which, QString::fromLatin1(app::name(which)));
    return commands;
}

void bindCommandKeys(const Commands& commands) {
    const std::pair<app::Command, Qt::Key> keys[] = {{app::Command::up, Qt::Key_Up},
                                                     {app::Command::down, Qt::Key_Down},
                                                     {app::Command::left, Qt::Key_Left},
                                                     {app::Command::right, Qt::Key_Right},
                                                     {app::Command::fire, Qt::Key_Space}};
    for (const auto& [which, key] : keys)
        commands[static_cast<std::size_t>(which)]->setShortcut(QKeySequence(key));
}

}  // namespace ui
