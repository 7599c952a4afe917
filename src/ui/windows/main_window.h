#pragma once
// The main window: playfield, hero, menu, hidden commands, status bar, the
// three timers and the six players of the main window. It is the host the
// rules act through.

#include <QMainWindow>
#include <memory>
#include <string>

#include "game/host.h"
#include "gfx/image.h"
#include "platform/audio/media_player.h"
#include "platform/os/timer.h"

class QAction;
class QMenu;
class Bevel;
class Picture;
class StatusBar;

class TForm1 : public QMainWindow, public game::Host {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    // Empty when the layout loaded; otherwise the media layer's text of the
    // effect file that could not be opened (start-up then ends).
    const std::string& loadError() const { return loadError_; }

    // Components, in the order of the window's layout.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* N1 = nullptr;
    QMenu* N2 = nullptr;
    Bevel* Bevel1 = nullptr;
    StatusBar* StatusBar1 = nullptr;
    platform::os::Timer Timer1;
    platform::audio::MediaPlayer exploder;
    platform::audio::MediaPlayer collect;
    platform::os::Timer Timer2;
    platform::audio::MediaPlayer shot;
    platform::audio::MediaPlayer oops;
    QAction* Newlabyrinth1 = nullptr;
    QAction* N3 = nullptr;
    QAction* Exit1 = nullptr;
    platform::audio::MediaPlayer collect1;
    QAction* Rulesofthegame1 = nullptr;
    QAction* N4 = nullptr;
    QAction* About1 = nullptr;
    Picture* playfield = nullptr;
    gfx::Image bullet, wall, key, i0, pistol, gate, blsq;
    Picture* hero = nullptr;
    platform::audio::MediaPlayer Musplayer;
    QMenu* Options1 = nullptr;
    QAction* Sound1 = nullptr;
    QAction* Music1 = nullptr;
    platform::os::Timer Timer3;
    // BackHam, the clean all-black playfield, is not kept: a new game fills
    // the playfield black (gfx::resetPlayfield).
    QAction* mmUp = nullptr;
    QAction* mmDown = nullptr;
    QAction* mmLeft = nullptr;
    QAction* mmRight = nullptr;
    QAction* mmFire = nullptr;

    // Handlers.
    void FormCreate(QObject* sender);
    void Timer1Timer(QObject* sender);
    void Timer2Timer(QObject* sender);
    void Newlabyrinth1Click(QObject* sender);
    void Exit1Click(QObject* sender);
    void FormCloseQuery(QObject* sender, bool& canClose);
    void About1Click(QObject* sender);
    void Rulesofthegame1Click(QObject* sender);
    void playfieldClick(QObject* sender);
    void heroClick(QObject* sender);
    void Sound1Click(QObject* sender);
    void Music1Click(QObject* sender);
    void Timer3Timer(QObject* sender);
    void mmUpClick(QObject* sender);
    void mmDownClick(QObject* sender);
    void mmLeftClick(QObject* sender);
    void mmRightClick(QObject* sender);
    void mmFireClick(QObject* sender);

    // Used by the secondary windows.
    void resetPlayfield();
    void bringToFront();
    // Makes the main window the active one, holding the keyboard, without
    // bringing it to the front.
    void takeKeyboard();
    // The status bar's panel texts (replay dump, tests).
    QString panelText(int panel) const;

    // game::Host
    int heroLeft() const override;
    int heroTop() const override;
    void setHeroLeft(int left) override;
    void setHeroTop(int top) override;
    void showHero() override;
    void hideHero() override;
    void setPanel(game::Panel panel, std::string_view text) override;
    bool panelReads(game::Panel panel, std::string_view text) const override;
    void drawTile(game::Tile tile, int row, int col) override;
    void bindCommandKeys() override;
    int clockReading() override;
    void chooseMusic(int number) override;
    void openMusic() override;
    void playMusic() override;
    void stopMusic() override;
    void startEffect(game::Effect effect) override;
    void waitWhileEffectPlays(game::Effect effect) override;
    void sleep(int ms) override;
    void disableMainWindow() override;
    void repaintMainWindow() override;
    void showVictoryWindow() override;
    void showGameOverWindow() override;
    bool bulletTimerEnabled() const override;
    void setBulletTimerEnabled(bool enabled) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    const gfx::Image& tileImage(game::Tile tile) const;
    platform::audio::MediaPlayer& effectPlayer(game::Effect effect);

    std::string loadError_;
};

extern TForm1* Form1;
