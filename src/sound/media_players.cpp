/*
 * Wraps each platform media player in an adapter that forwards to it by reference.
 */
#include "sound/media_players.h"

#include <utility>

namespace sound {
namespace {

// PlatformPlayer has no default constructor, so the index pack builds the elements in place.
template <std::size_t... I>
std::array<PlatformPlayer, kPlayers> over(std::array<platform::audio::MediaPlayer, kPlayers>& media,
                                          std::index_sequence<I...>) {
    return {PlatformPlayer(media[I])...};
}

}  // namespace

bool PlatformPlayer::open(const std::string& file, std::string& error) {
    media_.setFileName(file);
    return media_.open(error);
}

MediaPlayers::MediaPlayers() : players_(over(media_, std::make_index_sequence<kPlayers>())) {}

}  // namespace sound
