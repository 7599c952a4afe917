#include "ui/windows/main_window.h"

#include <QAction>
#include <QLayout>
#include <QMenuBar>

#include "game/state.h"
#include "gfx/playfield.h"
#include "ui/controls/bevel.h"
#include "ui/controls/layout_builder.h"
#include "ui/controls/picture.h"
#include "ui/controls/statusbar.h"
#include "ui/window_input.h"
#include "ui/x11_keyboard.h"

MainWindow::MainWindow(app::Game& game) : game_(game) {
    using controls::made;
    const app::layout::Window& table = app::layout::of(app::Window::main);
    setObjectName(controls::qtext(app::name(app::Window::main)));
    setWindowTitle(controls::qtext(table.caption));
    // Single border, system menu and Minimize; no Maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The icon comes with the late windows.
    setFont(controls::font(app::layout::kWindowFont));
    // No control takes the focus: the window itself holds the keyboard, and
    // the menu bar hands it back here once it is left from the keyboard.
    setFocusPolicy(Qt::StrongFocus);

    auto* client = new QWidget(this);
    client->setFixedSize(table.client.width, table.client.height);
    client->setAutoFillBackground(true);
    client->setBackgroundRole(QPalette::Button);
    setCentralWidget(client);

    menuBar()->setObjectName(controls::qtext(app::layout::kMenuBarName));
    // The game's own picture, shown where it lies: no copy is kept here.
    controls::buildControls(client, table, &game.playfield());
    frame = made<Bevel>(client, "Bevel1");
    statusBar = made<StatusBar>(client, "StatusBar1");
    static_assert(StatusBar::kPanels == game::kPanels);
    for (int i = 0; i < StatusBar::kPanels; ++i)
        statusBar->setText(i, controls::qtext(game.panel(i)));

    playfield = made<Picture>(client, "playfield");
    connect(playfield, &Picture::clicked, this,
            [this](QPoint at) { game_.clickPlayfield(at.x(), at.y()); });

    hero = made<Picture>(client, "hero");
    hero->move(game.heroLeft(), game.heroTop());
    hero->setVisible(game.heroVisible());
    connect(hero, &Picture::clicked, this, [this] { game_.clickHero(); });

    commands_ = ui::buildMainMenu(this, game);
    // Its keys and its close box go to the game, as a secondary window's do.
    ui::connectToGame(this, game, app::Window::main, {});
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QString MainWindow::panelText(int panel) const {
    return statusBar->text(panel);
}

void MainWindow::setPanel(int panel, std::string_view text) {
    statusBar->setText(panel, controls::qtext(text));
}

void MainWindow::playfieldChanged(const gfx::Rect& area) {
    playfield->changed(area);
}

void MainWindow::bringToFront() {
    ui::bringForwardAsByThePlayer(this);
}

void MainWindow::takeKeyboard() {
    ui::takeKeyboardInPlace(this);
}
