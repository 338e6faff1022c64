/*
 * Casts the registered component to the editor interface, null when gone.
 */
#include "game/styling/IStampEditor.h"

namespace game {

IPhotoEditor* IPhotoEditor::Instance() { return dynamic_cast<IPhotoEditor*>(registered.Get()); }

}  // namespace game
