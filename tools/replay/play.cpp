/*
 * Turns one parsed input command into the matching call on the game. The name lookups are
 * dereferenced unchecked because readScript accepts only names it finds in the protocol tables; a
 * Command built by other means must keep to that.
 */
#include "tools/replay/play.h"

#include "app/replay_protocol.h"
#include "game/state.h"

namespace replay {

bool act(app::Game& game, const Command& command) {
    switch (command.verb) {
        case Verb::key:
            game.key(game.keyboardWindow(), *keyNamed(command.name), command.modifiers);
            return true;
        case Verb::tick:
            // The end is tested before each tick, so a large count stops as soon as the game ends,
            // and a count of 0 does nothing.
            for (int i = 0; i < command.numbers[0] && !game.ended(); ++i)
                game.tick(*timerNamed(command.name));
            return true;
        case Verb::menu:
            game.command(*menuCommandNamed(command.name));
            return true;
        case Verb::close:
            game.closeRequest(*windowNamed(command.name));
            return true;
        case Verb::press: {
            const auto [window, button] = *buttonNamed(command.name);
            game.press(window, button);
            return true;
        }
        // Script positions count from the playfield's top left corner, so 0 0 becomes kFieldLeft,
        // kFieldTop in the window.
        case Verb::click:
            // As a mouse would: on the hero's middle, or at a pixel of the
            // playfield picture (the hero may lie over it).
            if (command.name == "hero")
                game.clickAt(game.heroLeft() + game::kCellSize / 2 - 1,
                             game.heroTop() + game::kCellSize / 2 - 1);
            else
                game.clickAt(game::kFieldLeft + command.numbers[0],
                             game::kFieldTop + command.numbers[1]);
            return true;
        case Verb::clock:
        case Verb::start:
        case Verb::wait:
        case Verb::dump:
            return false;
    }
    return false;
}

}  // namespace replay
