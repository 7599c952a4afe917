#include "ui/windows/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>

#include "game/state.h"
#include "gfx/playfield.h"
#include "gfx/tiles.h"
#include "ui/app.h"
#include "ui/controls/bevel.h"
#include "ui/controls/fonts.h"
#include "ui/controls/picture.h"
#include "ui/controls/statusbar.h"
#include "ui/x11_keyboard.h"

namespace {

constexpr int kClientWidth = 521;
constexpr int kClientHeight = 377;

QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

MainWindow::MainWindow(app::Game& game) : game_(game) {
    setObjectName(QString::fromLatin1(app::name(app::Window::main)));
    setWindowTitle(ui::kTitle);
    // Single border, system menu and Minimize; no Maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The icon comes with the late windows.
    setFont(fonts::msSansSerif(11));
    // No control takes the focus: the window itself holds the keyboard, and
    // the menu bar hands it back here once it is left from the keyboard.
    setFocusPolicy(Qt::StrongFocus);

    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    client->setAutoFillBackground(true);
    client->setBackgroundRole(QPalette::Button);
    setCentralWidget(client);

    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    frame = new Bevel(client, QRect(0, 0, 520, 360), Bevel::Shape::raisedFrame);
    frame->setObjectName(QStringLiteral("Bevel1"));
    statusBar = new StatusBar(client, QRect(0, 360, kClientWidth, 17));
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setEnabled(false);
    static_assert(StatusBar::kPanels == game::kPanels);
    for (int i = 0; i < StatusBar::kPanels; ++i) statusBar->setText(i, qtext(game.panel(i)));

    // The game's own picture, shown where it lies: no copy is kept here.
    playfield = new Picture(client);
    playfield->showPixels(game.playfield());
    playfield->resize(gfx::kPlayfieldWidth, gfx::kPlayfieldHeight);
    playfield->setObjectName(QStringLiteral("playfield"));
    playfield->move(game::kFieldLeft, game::kFieldTop);
    // Its hint is kept, but its tooltip is switched off, so it never shows.
    playfield->setAccessibleDescription(QStringLiteral("Only keyboard can save you !"));
    connect(playfield, &Picture::clicked, this, [this] { game_.clickPlayfield(); });

    hero = new Picture(client, gfx::hero());
    hero->setObjectName(QStringLiteral("hero"));
    hero->move(game.heroLeft(), game.heroTop());
    hero->setVisible(game.heroVisible());
    hero->setToolTip(QStringLiteral("Is that your face ?"));
    connect(hero, &Picture::clicked, this, [this] { game_.clickHero(); });

    commands_ = ui::buildMainMenu(this, game);
    if (game.commandKeysBound()) bindCommandKeys();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QString MainWindow::panelText(int panel) const {
    return statusBar->text(panel);
}

void MainWindow::setPanel(int panel, std::string_view text) {
    statusBar->setText(panel, qtext(text));
}

void MainWindow::playfieldChanged(const gfx::Rect& area) {
    playfield->changed(area);
}

// The main window never closes: the game asks whether to end instead.
void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    game_.closeRequest(app::Window::main);
}

void MainWindow::bringToFront() {
    ui::bringForwardAsByThePlayer(this);
}

void MainWindow::takeKeyboard() {
    ui::takeKeyboardInPlace(this);
}
