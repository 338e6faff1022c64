/*
 * Binds the game's component types to the text names that scene and template files use for them.
 * RegisterGameComponents is the single entry: it registers managers, panels and simple controls
 * itself, and hands larger features to their own functions, such as RegisterAlbumComponents. It
 * keeps no state; the names go to the engine's ComponentRegistry, so it has to run before a file
 * naming these types is loaded.
 */
#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/assets/Pool.h"
#include "game/assets/PrefabManager.h"
#include "game/assets/SpriteManager.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/ScaledScreen.h"
#include "game/core/ScreenFader.h"
#include "game/core/TransitionManager.h"
#include "game/data/LockManager.h"
#include "game/data/TransparencyManager.h"
#include "game/menus/CoinComponents.h"
#include "game/menus/CoverManager.h"
#include "game/menus/ModeSelectManager.h"
#include "game/menus/LevelSelectComponents.h"
#include "game/styling/MessageBubble.h"
#include "game/styling/PooledMessageBubbles.h"
#include "game/album/AlbumComponents.h"
#include "game/album/EditComponents.h"
#include "game/menus/WheelComponents.h"
#include "game/styling/DressupManager.h"
#include "game/styling/EndScreenManager.h"
#include "game/ui/PrivacyComponents.h"
#include "game/styling/StylingComponents.h"
#include "game/ui/ConfirmationPanel.h"
#include "game/ui/DynamicUI.h"
#include "game/ui/FullscreenPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/OkPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/Popout.h"
#include "game/ui/RatePanel.h"
#include "game/ui/ScrollViewFix.h"
#include "game/ui/ScrollZoomComponents.h"
#include "game/ui/ShrinkButton.h"
#include "game/ui/TextHyperlink.h"
#include "game/ui/PanelManager.h"
#include "game/core/GameScene.h"

namespace game {

// A new component needs a line here or in the group function of its feature; without one, authored
// files have no name to ask for it by. Its header must be included as well, since Register is a
// template on the type itself.
void RegisterGameComponents() {
  using engine::ComponentRegistry;
  // The string is what authored files are matched against and is not derived from the C++ type. A
  // class can be renamed freely as long as its string stays; changing the string means changing
  // the files too.
  ComponentRegistry::Register<GameScene>("GameScene");
  ComponentRegistry::Register<Pool>("Pool");
  ComponentRegistry::Register<PrefabManager>("PrefabManager");
  ComponentRegistry::Register<AudioManager>("AudioManager");
  ComponentRegistry::Register<SpriteManager>("SpriteManager");
  ComponentRegistry::Register<GameManager>("GameManager");
  ComponentRegistry::Register<TransitionManager>("TransitionManager");
  ComponentRegistry::Register<ScreenFader>("ScreenFader");
  ComponentRegistry::Register<CameraManager>("CameraManager");
  ComponentRegistry::Register<ScaledScreen>("ScaledScreen");
  ComponentRegistry::Register<PanelManager>("PanelManager");
  ComponentRegistry::Register<FullscreenPanel>("FullscreenPanel");
  ComponentRegistry::Register<LockManager>("LockManager");
  ComponentRegistry::Register<TransparencyManager>("TransparencyManager");
  ComponentRegistry::Register<CoverManager>("CoverManager");
  ComponentRegistry::Register<ModeSelectManager>("ModeSelectManager");
  // Dialogs and controls.
  ComponentRegistry::Register<OkPanel>("OkPanel");
  ComponentRegistry::Register<MessagePanel>("MessagePanel");
  ComponentRegistry::Register<ConfirmationPanel>("ConfirmationPanel");
  ComponentRegistry::Register<LoadingPanel>("LoadingPanel");
  ComponentRegistry::Register<RatePanel>("RatePanel");
  ComponentRegistry::Register<PausePanel>("PausePanel");
  ComponentRegistry::Register<ShrinkButton>("ShrinkButton");
  ComponentRegistry::Register<Popout>("Popout");
  ComponentRegistry::Register<DynamicUI>("DynamicUI");
  ComponentRegistry::Register<TextHyperlink>("TextHyperlink");
  ComponentRegistry::Register<ScrollViewFix>("ScrollViewFix");
  // From here on each feature brings its own types, so its names and headers stay together:
  // RegisterAlbumComponents, for one, adds AlbumManager, PhotoPanel and PermissionPanel.
  RegisterScrollZoomComponents();
  RegisterCoinComponents();
  RegisterWheelComponents();
  RegisterStylingComponents();
  RegisterMessageBubble();
  InstallPooledMessageBubbles();
  RegisterLevelSelectComponents();
  RegisterEndScreenComponents();
  RegisterPrivacyComponents();
  RegisterAlbumComponents();
  RegisterEditComponents();
  RegisterStylingSceneComponents();
}

}  // namespace game
