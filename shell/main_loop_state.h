// What the main loop keeps from pass to pass (the song and the tempo live in their own structs).
#pragma once
#include <array>
#include <string>

namespace zavo {

struct MainLoopState {
  int passCount = 0;          // 1 during the first pass
  std::string songName;       // current song file name without extension
  std::string startSongName;  // the song loaded at start-up
  int colourFlag = 0;         // 1: colour graphics screen usable, colours everywhere
  int soundCardFlag = 0;      // 1: BLASTER described a card; gates every FM operation
  int fmChipFlag = 0;         // 1: the FM chip answered; only stored in the work file
  int timbreCounter = 0;      // one program number shared by F1, F2 and F3
  std::array<int, 3> wrapPrograms{};  // what F1, F2, F3 fall back to after program 11
  int silenceToggle = 0;      // on/off state of F5
  bool fmChipSetUp = false;   // FmInit has run: the timbre and silence keys may reach the chip
  int listenFlag = 0;         // tells the speaker playback to play, not only prepare
};

}  // namespace zavo
