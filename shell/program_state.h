// Everything the main program keeps for its whole run: one instance, owned by main.
#pragma once

#include "music/tempo.h"
#include "platform/fm.h"
#include "shell/main_loop_state.h"
#include "songs/song.h"
#include "sound/card_settings.h"
#include "state/work_file.h"

namespace zavo {

struct ProgramState {
  MainLoopState loop;
  TempoSettings tempo;
  Song song;
  CardSettings card;
  FmInstrumentBank instrumentBank{};
  SharedRecordCopy sharedRecordCopy;
};

}  // namespace zavo
