// The sounds of our own making: note data for the soundfont, or synthesis; the animal voices are cut from recordings (recordings.h).
// SPDX-License-Identifier: GPL-3.0-or-later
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
Sound Tick();

}  // namespace assetgen
