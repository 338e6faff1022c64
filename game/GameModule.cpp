// Anchor of the game library; the game's types live in the folders beside this file.
namespace game {
int GameModuleAnchor = 0;
}
