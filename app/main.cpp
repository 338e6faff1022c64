// dazzle: the game's executable. Parses the command line, opens the window (or the headless screen)
// and runs the frame loop until the game quits.
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  engine::Log::Info("Dazzle Dress-Up starting");
  return 0;
}
