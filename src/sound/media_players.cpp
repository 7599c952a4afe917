#include "sound/media_players.h"

#include "sound/sound.h"

namespace sound {

bool MediaPlayers::openAtStartUp(std::size_t entry, std::string& error) {
    return sound::openAtStartUp(files_[entry], kEffectFiles[entry].file, error);
}

void MediaPlayers::startEffect(std::size_t effect) {
    sound::startEffect(files_[effect], kEffectFiles[effect].player);
}

void MediaPlayers::waitWhileEffectPlays(std::size_t effect) {
    waitWhilePlaying(files_[effect]);
}

void MediaPlayers::chooseMusic(int number) {
    sound::chooseMusic(music_, number);
}
bool MediaPlayers::openMusic(std::string& error) {
    return sound::openMusic(music_, error);
}
void MediaPlayers::playMusic() {
    sound::playMusic(music_);
}
void MediaPlayers::stopMusic() {
    sound::stopMusic(music_);
}
void MediaPlayers::musicSwitched(bool musicOn) {
    sound::musicSwitched(music_, musicOn);
}
void MediaPlayers::musicLoop(bool musicOn) {
    sound::musicLoop(music_, musicOn);
}
std::string MediaPlayers::musicFile() const {
    return music_.fileName();
}
bool MediaPlayers::musicPlaying() const {
    return music_.isPlaying();
}

void MediaPlayers::victoryShown(bool musicOn) {
    sound::victoryShown(files_[kVictoryTune], musicOn);
}
void MediaPlayers::victoryHidden() {
    sound::victoryHidden(files_[kVictoryTune]);
}

}  // namespace sound
