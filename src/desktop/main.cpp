/*
 * Hands the game's installer and the way to show refusals to RunDesktop.
 */
#include "content/game.h"
#include "desktop/launch.h"

int main(int argc, char** argv) { return mall::RunDesktop(argc, argv, mall::InstallGame, mall::ShowRefusalInAWindow); }
