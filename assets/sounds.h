// Every sound of the data folder: note data for the soundfont, or synthesis of our own.
#pragma once

#include "assets/audio.h"
#include "assets/score.h"

namespace assetgen {

// Background music, stereo, each ending on a resolved cadence so that the loop restarts cleanly.
Score MenuMusic();
Score CalmMusic();
Score BouncyMusic();
Score GentleMusic();

// Jingles and the wood-block click, rendered through the soundfont and then folded to mono.
Score WoodBlockClick();
Score RisingArpeggio();
Score PairFound();
Score WellDone();
Score NotQuite();
Score OhOh();
Score SmallFanfare();

// Synthesised effects, mono.
Sound PopClick();
Sound Swish();
Sound Beep();

// The animal voices, mono, formant synthesis.
Sound DogVoice();
Sound PigVoice();
Sound FrogVoice();
Sound CowVoice();
Sound SheepVoice();

}  // namespace assetgen
