#pragma once
// The five sound effects, in the spirit of an 8-bit home computer: square
// waves, a noise register and a volume of sixteen steps.

#include <vector>

namespace sndgen {

std::vector<float> deathBurst();  // Criterr.wav, about 1 s: also the death pause
std::vector<float> pistolCock();  // Gun.wav
std::vector<float> pistolShot();  // Gunshot.wav
std::vector<float> emptyClick();  // Emgun.wav
std::vector<float> keyChimes();   // Chimes.wav

}  // namespace sndgen
