#include "platform/input/gamepad.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <optional>

#include "platform/os/clock.h"
#include "platform/sdl/sdl.h"

namespace platform::input {
namespace {

constexpr int kPollMs = 16;      // one frame: a press is seen within it
constexpr int kSettleMs = 3000;  // udev sets a new node up within this

std::optional<Button> buttonOf(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Button::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Button::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Button::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Button::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return Button::South;
        case SDL_CONTROLLER_BUTTON_B:
            return Button::East;
        case SDL_CONTROLLER_BUTTON_START:
            return Button::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Button::Back;
        default:
            return std::nullopt;
    }
}

// Whether a node in devices may be a controller: a joystick node (joydev
// makes them for joysticks and pads only), or an event node this user may
// read (udev hands a user the controllers' nodes, not the keyboards' or the
// mice's).
bool mayHoldController(const QString& devices) {
    const QDir dir(devices);
    const auto nodes = QDir::System | QDir::Files;
    if (!dir.entryList({QStringLiteral("js*")}, nodes).isEmpty()) return true;
    for (const QFileInfo& node : dir.entryInfoList({QStringLiteral("event*")}, nodes))
        if (node.isReadable()) return true;
    return false;
}

}  // namespace

void sdlButton(Buttons& buttons, int pad, int sdlButton, bool down) {
    if (const std::optional<Button> button = buttonOf(sdlButton))
        buttons.button(pad, *button, down);
}

void sdlAxis(Buttons& buttons, int pad, int sdlAxis, int value) {
    // SDL's y grows downwards, as the game's.
    if (sdlAxis == SDL_CONTROLLER_AXIS_LEFTX) buttons.axis(pad, Axis::x, value);
    if (sdlAxis == SDL_CONTROLLER_AXIS_LEFTY) buttons.axis(pad, Axis::y, value);
}

Gamepad::Gamepad(Buttons::Changed changed, QObject* parent)
    : QObject(parent), buttons_(std::move(changed)) {
    timer_.setInterval(kPollMs);
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &Gamepad::poll);
    connect(&devices_, &QFileSystemWatcher::directoryChanged, this, &Gamepad::devicesChanged);
}

Gamepad::~Gamepad() {
    if (!started_) return;
    const sdl::Functions& s = sdl::opened();
    for (const auto& [id, controller] : open_)
        s.SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    s.SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepad::start(std::string& why, const QString& devices) {
    if (started_ || !devicesPath_.isEmpty()) return true;
    // Without the directory (a machine with no input devices, or another
    // system) controllers are looked for only now.
    if (QFileInfo(devices).isDir()) {
        devices_.addPath(devices);
        devicesPath_ = devices;
        if (!mayHoldController(devices)) return true;
    }
    if (startSdl(why)) return true;
    devices_.removePaths(devices_.directories());
    return false;
}

bool Gamepad::startSdl(std::string& why) {
    const sdl::Functions* s = sdl::open(why);
    if (!s) return false;
    // As for sound: SIGINT and SIGTERM stay the program's.
    s->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (s->SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        why = s->SDL_GetError();
        return false;
    }
    started_ = true;
    poll();  // those already connected
    return true;
}

void Gamepad::poll() {
    if (!started_) return;
    const sdl::Functions& s = sdl::opened();
    SDL_Event event;
    while (s.SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_CONTROLLERDEVICEADDED:
                // Refused where the device cannot be read: it is simply not played with.
                if (SDL_GameController* c = s.SDL_GameControllerOpen(event.cdevice.which)) {
                    const int id = s.SDL_JoystickInstanceID(s.SDL_GameControllerGetJoystick(c));
                    if (!open_.emplace(id, c).second) s.SDL_GameControllerClose(c);
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (const auto found = open_.find(event.cdevice.which); found != open_.end()) {
                    s.SDL_GameControllerClose(static_cast<SDL_GameController*>(found->second));
                    open_.erase(found);
                }
                buttons_.removed(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                sdlButton(buttons_, event.cbutton.which, event.cbutton.button,
                          event.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION:
                sdlAxis(buttons_, event.caxis.which, event.caxis.axis, event.caxis.value);
                break;
            default:
                break;
        }
    }
    keepPolling();
}

void Gamepad::devicesChanged() {
    if (!started_) {
        if (!mayHoldController(devicesPath_)) return;
        std::string why;
        if (!startSdl(why)) {
            std::fprintf(stderr, "kestrel-mazes: no game controllers (%s); playing by keyboard\n",
                         why.c_str());
            devices_.removePaths(devices_.directories());
            return;
        }
    }
    settleUntil_ = os::steadyMs() + kSettleMs;
    poll();
}

void Gamepad::keepPolling() {
    const bool wanted = !open_.empty() || os::steadyMs() < settleUntil_;
    if (wanted && !timer_.isActive())
        timer_.start();
    else if (!wanted)
        timer_.stop();
}

}  // namespace platform::input
