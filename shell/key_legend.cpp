/*
 * Draws two corner blocks, each closed by a rule; every line sets its own cursor position, so none
 * depends on where the last one ended.
 */
#include "shell/key_legend.h"

#include <string>

#include "platform/console.h"
#include "platform/cp437.h"

namespace zavo {

namespace {

std::string Rule(int length) {
  std::string rule;
  for (int i = 0; i < length; ++i) rule += Cp437("─");
  return rule;
}

void PutLineAt(int row, int column, const std::string& text) {
  MoveCursor(row, column);
  PutLine(text);
}

}  // namespace

void DrawKeyLegend() {
  PutLineAt(1, 1, "ESC-exit");
  PutLineAt(2, 1, "Transpoze");
  PutLineAt(3, 1, "<-slower");
  PutLineAt(4, 1, Rule(8));
  PutLineAt(1, 35, "mAnual");
  // Eight cells from column 33 end exactly at column 40.
  PutLineAt(2, 33, Cp437("faster─>"));
  PutLineAt(3, 36, "Help");
  PutLineAt(4, 34, Rule(7));
}

}  // namespace zavo
