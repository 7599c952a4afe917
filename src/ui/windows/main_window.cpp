#include "ui/windows/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <iterator>

#include "game/rules.h"
#include "game/state.h"
#include "gfx/playfield.h"
#include "gfx/tiles.h"
#include "platform/os/clock.h"
#include "platform/os/trace.h"
#include "sound/sound.h"
#include "ui/app.h"
#include "ui/controls/bevel.h"
#include "ui/controls/fonts.h"
#include "ui/controls/kit.h"
#include "ui/controls/picture.h"
#include "ui/controls/statusbar.h"
#include "ui/flows.h"
#include "ui/names.h"

#if defined(KM_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <cstdlib>
#endif

TForm1* Form1 = nullptr;

namespace {

constexpr int kClientWidth = 521;
constexpr int kClientHeight = 377;

QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

#if defined(KM_HAVE_XCB) && QT_CONFIG(xcb)
// The connection to the X server, when the window is on one and can take
// the keyboard.
xcb_connection_t* x11For(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->isVisible() ||
        window->isMinimized())
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
#endif

// Bringing the main window to the front is the player's own doing (a press
// in the about window), so it is asked of the window manager as such: some
// managers heed an activation asked by a program only for its windows that
// already hold the keyboard, or not at all (evilwm), and the keyboard would
// go nowhere once the about window is hidden.
void activateAsByThePlayer(QWidget* window) {
#if defined(KM_HAVE_XCB) && QT_CONFIG(xcb)
    xcb_connection_t* connection = x11For(window);
    if (!connection) return;
    static constexpr char kName[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    if (!atom) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = atom->atom;
    message.data.data32[0] = 2;  // source: the user's direct action
    message.data.data32[1] = XCB_CURRENT_TIME;
    std::free(atom);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, message.window), nullptr);
    if (!geometry) return;
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
#else
    (void)window;
#endif
}

// The keyboard without the front: asked of the window manager, an activation
// also raises the window, so under X the window takes the focus itself, as a
// window that accepts input may. Once the window in front has gone, the focus
// would otherwise go to whatever lies under the pointer, or nowhere, and
// neither gives Qt an active window. Some managers (evilwm) hand the focus to
// the pointer's window themselves as they learn that the window in front
// went, which may come after the main window took it: for a moment the main
// window takes it back when the focus goes from it to the pointer or nowhere,
// though not when another window takes it.
#if defined(KM_HAVE_XCB) && QT_CONFIG(xcb)
class KeyboardHeld : public QAbstractNativeEventFilter {
public:
    static KeyboardHeld& instance() {
        static KeyboardHeld held;
        return held;
    }

    void take(xcb_connection_t* connection, xcb_window_t window) {
        if (!installed_) {
            qApp->installNativeEventFilter(this);
            installed_ = true;
        }
        connection_ = connection;
        window_ = window;
        since_.start();
        setFocus();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !since_.isValid() || since_.hasExpired(kHeldMs))
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_OUT) return false;
        const auto* out = static_cast<const xcb_focus_out_event_t*>(message);
        // A change of focus, not a grab beginning or ending (the manager's
        // keys, as its close command, grab the keyboard).
        if (out->event != window_ ||
            (out->mode != XCB_NOTIFY_MODE_NORMAL && out->mode != XCB_NOTIFY_MODE_WHILE_GRABBED))
            return false;
        xcb_get_input_focus_reply_t* focus =
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        if (!focus) return false;
        const bool lost = focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT;
        std::free(focus);
        if (lost) setFocus();
        return false;
    }

private:
    static constexpr qint64 kHeldMs = 1000;

    void setFocus() {
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, window_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }

    bool installed_ = false;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_NONE;
    QElapsedTimer since_;
};
#endif

void takeKeyboardInPlace(QWidget* window) {
#if defined(KM_HAVE_XCB) && QT_CONFIG(xcb)
    if (xcb_connection_t* connection = x11For(window)) {
        KeyboardHeld::instance().take(connection, static_cast<xcb_window_t>(window->winId()));
        return;
    }
#endif
    window->activateWindow();
}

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

TForm1::TForm1()
    : Timer1(1, true, [this] { Timer1Timer(this); }),
      Timer2(30, false, [this] { Timer2Timer(this); }),
      Timer3(1000, true, [this] { Timer3Timer(this); }) {
    // A rule check that finds nothing changes nothing, and what it reads
    // changes only in event handlers: it need not poll while nothing happens
    // (docs/performance.md).
    Timer1.setWakeOnEvents(true);
    setObjectName(QString::fromLatin1(ui::kMainWindow));
    setWindowTitle(app::kTitle);
    // Single border, system menu and Minimize; no Maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The icon comes with the late windows (flows::makeLateWindows).
    setFont(fonts::msSansSerif(11));
    // No control takes the focus: the window itself holds the keyboard, and
    // the menu bar hands it back here once it is left from the keyboard.
    setFocusPolicy(Qt::StrongFocus);

    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    client->setAutoFillBackground(true);
    client->setBackgroundRole(QPalette::Button);
    setCentralWidget(client);

    MainMenu1 = menuBar();
    auto* barStyle = new KeyboardTitleShown(QApplication::style()->name());
    barStyle->setParent(MainMenu1);
    MainMenu1->setStyle(barStyle);
    Bevel1 = new Bevel(client, QRect(0, 0, 520, 360), Bevel::Shape::raisedFrame);
    StatusBar1 = new StatusBar(client, QRect(0, 360, kClientWidth, 17));
    StatusBar1->setEnabled(false);
    // The texts of the stored layout; the first new game replaces them
    // before the window is first shown.
    const char* layoutTexts[] = {"Key: none.", "Pistol: none.", "Bullets: 0",
                                 "Additional trials: 3", "Kestrel-Mazes by Tamberline"};
    // One panel for each of the rules' panels, one text for each panel.
    static_assert(StatusBar::kPanels == game::kPanels);
    static_assert(std::size(layoutTexts) == StatusBar::kPanels);
    for (int i = 0; i < StatusBar::kPanels; ++i) StatusBar1->setText(i, layoutTexts[i]);

    // The playfield starts blank, as BackHam.
    playfield = new Picture(client, gfx::blankPlayfield());
    playfield->move(game::kFieldLeft, game::kFieldTop);
    // Its hint is kept, but its tooltip is switched off, so it never shows.
    playfield->setAccessibleDescription(QStringLiteral("Only keyboard can save you !"));
    connect(playfield, &Picture::clicked, this, [this] { playfieldClick(playfield); });

    bullet = gfx::bullet();
    wall = gfx::wall();
    key = gfx::key();
    i0 = gfx::i0();
    pistol = gfx::pistol();
    gate = gfx::gate();
    blsq = gfx::blsq();

    hero = new Picture(client, gfx::hero());
    hero->move(game::heroLeftFor(game::kStartCol), game::heroTopFor(game::kStartRow));
    hero->setToolTip(QStringLiteral("Is that your face ?"));
    connect(hero, &Picture::clicked, this, [this] { heroClick(hero); });

    buildMenu();
    qApp->installEventFilter(new OpenMenuOwnsKeys(this));
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Loading the layout opens the five effect players; a file that cannot
    // be opened ends the start-up before the create event.
    const std::pair<platform::audio::MediaPlayer*, const char*> effects[] = {
        {&exploder, sound::kDeathFile},
        {&collect, sound::kPistolFile},
        {&shot, sound::kShotFile},
        {&oops, sound::kEmptyFile},
        {&collect1, sound::kKeyFile}};
    for (const auto& [player, file] : effects)
        if (!sound::openAtStartUp(*player, file, loadError_)) return;

    FormCreate(this);
}

TForm1::~TForm1() = default;

void TForm1::buildMenu() {
    auto command = [this](QMenu* menu, const char* name, const QString& caption,
                          void (TForm1::*handler)(QObject*), QKeySequence shortcut = {}) {
        QAction* action = menu ? menu->addAction(caption) : new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        if (!menu) addAction(action);  // hidden: in no menu, answering to its shortcut only
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::ApplicationShortcut);
        connect(action, &QAction::triggered, this,
                [this, action, handler] { (this->*handler)(action); });
        return action;
    };

    N1 = MainMenu1->addMenu(QStringLiteral("&Game"));
    Newlabyrinth1 = command(N1, "Newlabyrinth1", QStringLiteral("&Another labyrinth"),
                            &TForm1::Newlabyrinth1Click, QKeySequence(Qt::Key_F2));
    N3 = N1->addSeparator();
    Exit1 = command(N1, "Exit1", QStringLiteral("&Exit"), &TForm1::Exit1Click);

    Options1 = MainMenu1->addMenu(QStringLiteral("&Options"));
    Sound1 = command(Options1, "Sound1", QStringLiteral("&Sounds"), &TForm1::Sound1Click);
    Music1 = command(Options1, "Music1", QStringLiteral("DOOM &Music"), &TForm1::Music1Click);
    // The check marks show the switches as they are (on at every start).
    Sound1->setCheckable(true);
    Sound1->setChecked(game::state.soundOn);
    Music1->setCheckable(true);
    Music1->setChecked(game::state.musicOn);

    N2 = MainMenu1->addMenu(QStringLiteral("&Help"));
    Rulesofthegame1 = command(N2, "Rulesofthegame1", QStringLiteral("&Rules of the game"),
                              &TForm1::Rulesofthegame1Click, QKeySequence(Qt::Key_F1));
    N4 = N2->addSeparator();
    About1 = command(N2, "About1", QStringLiteral("&About"), &TForm1::About1Click);

    // The stored layout gives the hidden commands no shortcut; every new
    // game binds them.
    mmUp = command(nullptr, "mmUp", QStringLiteral("mmUp"), &TForm1::mmUpClick);
    mmDown = command(nullptr, "mmDown", QStringLiteral("mmDown"), &TForm1::mmDownClick);
    mmLeft = command(nullptr, "mmLeft", QStringLiteral("mmLeft"), &TForm1::mmLeftClick);
    mmRight = command(nullptr, "mmRight", QStringLiteral("mmRight"), &TForm1::mmRightClick);
    mmFire = command(nullptr, "mmFire", QStringLiteral("mmFire"), &TForm1::mmFireClick);
}

// --- Handlers ---------------------------------------------------------------

void TForm1::FormCreate(QObject*) {
    game::newGame(*this);
}
void TForm1::Timer1Timer(QObject*) {
    game::ruleCheck(*this);
}
void TForm1::Timer2Timer(QObject*) {
    game::bulletTick(*this);
}

void TForm1::Newlabyrinth1Click(QObject*) {
    resetPlayfield();
    FormCreate(this);
}

void TForm1::Exit1Click(QObject*) {
    setEnabled(false);
    flows::askExitFromMainWindow();
}

void TForm1::FormCloseQuery(QObject*, bool& canClose) {
    canClose = false;
    flows::askExitFromMainWindow();
}

void TForm1::About1Click(QObject*) {
    setEnabled(false);
    flows::showAbout();
}

void TForm1::Rulesofthegame1Click(QObject*) {
    setEnabled(false);
    flows::showRules();
}

void TForm1::playfieldClick(QObject*) {
    setPanel(game::Panel::messages, "Kestrel didn't have an MS mouse");
    app::showMessage(QStringLiteral("Hey, Kestrel-48 didn't have a Microsoft compatible mouse!"));
    flows::giveMainWindowTheKeyboard();
}

void TForm1::heroClick(QObject*) {
    setPanel(game::Panel::messages, "Kestrel did NOT have an MS mouse");
    app::showMessage(QStringLiteral("Hey, Kestrel-48 didn NOT have a Microsoft compatible mouse!"));
    flows::giveMainWindowTheKeyboard();
}

// A checkable menu item turns its own check mark over as it is chosen, so
// the first step of the two switches is already done when they run.
void TForm1::Sound1Click(QObject*) {
    game::state.soundOn = !game::state.soundOn;
}

void TForm1::Music1Click(QObject*) {
    game::state.musicOn = !game::state.musicOn;
    sound::musicSwitched(Musplayer, game::state.musicOn);
}

void TForm1::Timer3Timer(QObject*) {
    sound::musicLoop(Musplayer, game::state.musicOn);
}
void TForm1::mmUpClick(QObject*) {
    game::moveUp(*this);
}
void TForm1::mmDownClick(QObject*) {
    game::moveDown(*this);
}
void TForm1::mmLeftClick(QObject*) {
    game::moveLeft(*this);
}
void TForm1::mmRightClick(QObject*) {
    game::moveRight(*this);
}
void TForm1::mmFireClick(QObject*) {
    game::fire(*this);
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (!canClose) event->ignore();
}

// --- For the secondary windows ---------------------------------------------

void TForm1::resetPlayfield() {
    gfx::resetPlayfield(playfield->canvas());
    playfield->update();
}

void TForm1::bringToFront() {
    raise();
    activateWindow();
    activateAsByThePlayer(this);
}

void TForm1::takeKeyboard() {
    takeKeyboardInPlace(this);
}

QString TForm1::panelText(int panel) const {
    return StatusBar1->text(panel);
}

// --- game::Host -------------------------------------------------------------

int TForm1::heroLeft() const {
    return hero->x();
}
int TForm1::heroTop() const {
    return hero->y();
}
void TForm1::setHeroLeft(int left) {
    hero->move(left, hero->y());
}
void TForm1::setHeroTop(int top) {
    hero->move(hero->x(), top);
}
void TForm1::showHero() {
    hero->show();
}
void TForm1::hideHero() {
    hero->hide();
}

void TForm1::setPanel(game::Panel panel, std::string_view text) {
    StatusBar1->setText(static_cast<int>(panel), qtext(text));
}

bool TForm1::panelReads(game::Panel panel, std::string_view text) const {
    return StatusBar1->text(static_cast<int>(panel)) == qtext(text);
}

const gfx::Image& TForm1::tileImage(game::Tile tile) const {
    switch (tile) {
        case game::Tile::wall:
            return wall;
        case game::Tile::blsq:
            return blsq;
        case game::Tile::key:
            return key;
        case game::Tile::pistol:
            return pistol;
        case game::Tile::bullet:
            return bullet;
        case game::Tile::gate:
            return gate;
        case game::Tile::i0:
            return i0;
    }
    return blsq;
}

void TForm1::drawTile(game::Tile tile, int row, int col) {
    const gfx::Rect changed = gfx::drawTile(playfield->canvas(), tileImage(tile), row, col);
    if (!changed.isEmpty()) playfield->changed(changed);
}

void TForm1::bindCommandKeys() {
    mmUp->setShortcut(QKeySequence(Qt::Key_Up));
    mmDown->setShortcut(QKeySequence(Qt::Key_Down));
    mmLeft->setShortcut(QKeySequence(Qt::Key_Left));
    mmRight->setShortcut(QKeySequence(Qt::Key_Right));
    mmFire->setShortcut(QKeySequence(Qt::Key_Space));
}

int TForm1::clockReading() {
    return platform::os::clock().msSinceMidnightUtc();
}

void TForm1::chooseMusic(int number) {
    sound::chooseMusic(Musplayer, number);
}

void TForm1::openMusic() {
    std::string error;
    if (!sound::openMusic(Musplayer, error)) app::showError(QString::fromStdString(error));
}

void TForm1::playMusic() {
    sound::playMusic(Musplayer);
}
void TForm1::stopMusic() {
    sound::stopMusic(Musplayer);
}

platform::audio::MediaPlayer& TForm1::effectPlayer(game::Effect effect) {
    switch (effect) {
        case game::Effect::exploder:
            return exploder;
        case game::Effect::collect:
            return collect;
        case game::Effect::collect1:
            return collect1;
        case game::Effect::shot:
            return shot;
        case game::Effect::oops:
            return oops;
    }
    return oops;
}

void TForm1::startEffect(game::Effect effect) {
    sound::startEffect(effectPlayer(effect), game::name(effect));
}

void TForm1::waitWhileEffectPlays(game::Effect effect) {
    sound::waitWhilePlaying(effectPlayer(effect));
}

void TForm1::sleep(int ms) {
    if (platform::os::tracing()) platform::os::trace("sleep " + std::to_string(ms));
    platform::os::clock().sleep(ms);
}

void TForm1::disableMainWindow() {
    setEnabled(false);
}
void TForm1::repaintMainWindow() {
    repaint();
}
void TForm1::showVictoryWindow() {
    flows::showVictory();
}
void TForm1::showGameOverWindow() {
    flows::showGameOver();
}
bool TForm1::bulletTimerEnabled() const {
    return Timer2.enabled();
}
void TForm1::setBulletTimerEnabled(bool enabled) {
    Timer2.setEnabled(enabled);
}
