#pragma once
// Game controllers, through SDL's game-controller API, as a handful of
// buttons: the D-pad and the left stick as four directions, the south and
// east buttons (A and B on most pads), Start and Back. SDL is opened at run
// time, as for sound, and used on the UI thread only.
//
// Nothing wakes while no controller is connected: SDL reports a new device
// only when asked, so a watch on /dev/input asks it when a device node comes,
// goes or changes its permissions. SDL's controller support itself, which
// takes the UI thread 16 to 20 ms to start, starts only once a node there may
// be a controller. While a controller is open, and for a few
// seconds after such a change (udev sets a node up after it appears), SDL is
// read every 16 ms.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <map>
#include <string>

#include "platform/input/buttons.h"

namespace platform::input {

// An SDL controller's button or axis by its SDL number
// (SDL_GameControllerButton, SDL_GameControllerAxis) handed to buttons; those
// the game has no use for are left out. The controller by its SDL instance id.
void sdlButton(Buttons& buttons, int pad, int sdlButton, bool down);
void sdlAxis(Buttons& buttons, int pad, int sdlAxis, int value);

class Gamepad : public QObject {
public:
    explicit Gamepad(Buttons::Changed changed, QObject* parent = nullptr);
    ~Gamepad() override;

    // Watches the directory of device nodes, and opens SDL's game-controller
    // support and the controllers already there once a node there may be a
    // controller (at once where there is no such directory). False, with the
    // reason, where there is no support.
    bool start(std::string& why, const QString& devices = QStringLiteral("/dev/input"));
    // Takes what SDL has seen since: controllers that came or went, presses.
    // The watch's timer calls it; tests call it directly.
    void poll();

    int controllers() const { return int(open_.size()); }
    // Whether SDL's game-controller support has started.
    bool started() const { return started_; }
    // Whether SDL is being read every 16 ms now.
    bool polling() const { return timer_.isActive(); }

private:
    bool startSdl(std::string& why);
    void devicesChanged();
    void keepPolling();

    Buttons buttons_;
    bool started_ = false;
    std::map<int, void*> open_;  // SDL_GameController by instance id
    QTimer timer_;
    QFileSystemWatcher devices_;
    QString devicesPath_;
    std::int64_t settleUntil_ = 0;  // steady clock, ms
};

}  // namespace platform::input
